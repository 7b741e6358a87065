# The lesson catalogue file merged into the lesson home's list, on the course program started
# once on the sample course (built in this build folder) and the headless display.
orv_fuzz(fuzz-lesson-catalogue SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/lessons/LessonCatalogueFuzz.cpp
         DEPS orv_screens_lessons)
target_include_directories(fuzz-lesson-catalogue PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(fuzz-lesson-catalogue PRIVATE ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                           ORV_BINARY_DIR="${PROJECT_BINARY_DIR}")
add_dependencies(fuzz-lesson-catalogue trlbuild databuild)
