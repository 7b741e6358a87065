// The style sheet every page starts from: the default presentation of the HTML elements the
// layout engine knows, in the platform browser's defaults (body text "Times New Roman" 16 px,
// blue underlined links).
#pragma once

namespace plat {

const char* BrowserMasterStyleSheet();

}  // namespace plat
