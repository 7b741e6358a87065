# The two commands of the README: `make run` and `make test`.
# Both install what is missing, then build through the CMake presets.

.PHONY: run run-tallo run-register test setup programs build build-asan course test-default test-asan test-tsan clean

setup:
	@bash scripts/setup.sh

# The programs and the course tools only: what `make run` needs.
programs: setup
	cmake --preset default >/dev/null
	cmake --build --preset default --target programs

build: setup
	cmake --preset default >/dev/null
	cmake --build --preset default

build-asan: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan

course: programs
	bash tools/build-course.sh build/default

# The set-up script (runtime/kob32.CFG) runs first; a failing one is reported and the run goes on.
# The sample learner Sam is copied into the home when missing; the sample lesson server runs
# beside the program and stops with it (tools/with-lesson-server.sh).
# Without a sound server SDL plays to its dummy driver (tools/with-audio-driver.sh).
run: course
	home=$${ORV_HOME:-$(CURDIR)/build/default/home}; bash tools/install-shared.sh build/default "$$home" && \
	mkdir -p "$$home/media" && cp -r build/default/runtime/media/. "$$home/media/" && \
	{ ORV_HOME="$$home" bash tools/with-audio-driver.sh build/default/runtime/kob32 || echo "make run: the set-up script kob32.CFG failed" >&2; } && \
	users="$$home/data/Orvalis Learning/Orvalis" && mkdir -p "$$users" && \
	{ [ -e "$$users/Sam.usr" ] || cp build/default/learners/Sam.usr "$$users/"; } && \
	ORV_HOME="$$home" bash tools/with-lesson-server.sh build/default bash tools/with-audio-driver.sh build/default/runtime/orv

# The companion utilities on the same ORV_HOME as `make run`.
run-tallo: course
	home=$${ORV_HOME:-$(CURDIR)/build/default/home}; mkdir -p "$$home" && ORV_HOME="$$home" build/default/runtime/tallo

run-register: course
	home=$${ORV_HOME:-$(CURDIR)/build/default/home}; mkdir -p "$$home" && ORV_HOME="$$home" build/default/runtime/register

# As many tests at a time as the machine has cores.
test-default: build
	ctest --preset default -j$$(nproc)

test-asan: build-asan
	ctest --preset asan -j$$(nproc)

test: test-default test-asan

test-tsan: setup
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan
	ctest --preset tsan -L threads

clean:
	rm -rf build
