/*
 * Provides a back end that ignores presents and reports no events; the inherited 0 x 0 screen size
 * leaves the desktop's size alone.
 */
#include "platform/window/DisplayBackend.h"

namespace plat {
namespace {

class HeadlessBackend final : public DisplayBackend {
 public:
  const char* Name() const override { return "headless"; }
  void Present(const Surface&, const std::vector<RECT>&) override {}
  void Pump() override {}
  bool Polls() const override { return false; }
};

}  // namespace

std::unique_ptr<DisplayBackend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace plat
