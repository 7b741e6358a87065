// CORVApp's text styles: the program's numbered styles 17 to 95 (except 42 and 62), added to
// the text manager right before the main frame is made.
#include "app/ORVApp.h"
#include "app/TextStyles.h"
#include "framework/text/TTextManager.h"
#include "framework/text/TTextStyle.h"

namespace {

// One text style as plain data. The table fills the fields by position, so reordering them here
// would silently change the meaning of the integer columns in every row.
struct StyleRow {
  int m_iNumber;
  int m_iSize;
  int m_iEnlarged;
  // The values follow the Windows font weight scale, where 400 is normal, 800 is extra bold and 0
  // states no preference.
  int m_iWeight;
  int m_iDouble;
  int m_iTransparent;
  int m_iUnderline;
  // Both colours are names looked up through GetAppColor when the styles are built, so a settings
  // change made after that does not reach a style already made.
  const wchar_t* m_pszText;
  const wchar_t* m_pszBack;  // null: the style's default background
};

// Each row carries its own number because the gaps at 42 and 62 make the position useless for
// finding it: style 17 is at index 0 and style 41 at index 24, but style 43 is at index 25. Rows
// may look alike and still be needed under their own numbers, as 26 and 27 are. The menu bar
// refers to styles 25, 26, 27, 75 and 76 by number, so renumbering those rows needs a matching
// change there.
constexpr StyleRow kStyles[] = {
    {17, 18, 1, 400, 1, 1, 0, L"YELLOW_FLYOVER_TEXT", nullptr},
    {18, 22, 1, 400, 1, 1, 0, L"YELLOW_FLYOVER_TEXT", nullptr},
    {19, 16, 1, 400, 1, 1, 0, L"WHITE_TEXT", nullptr},
    {20, 9, 1, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {21, 9, 1, 400, 1, 1, 0, L"YELLOW_FLYOVER_TEXT", nullptr},
    {22, 10, 1, 400, 1, 1, 0, L"TEAL_TEXT", nullptr},
    {23, 10, 1, 400, 1, 1, 0, L"RED", nullptr},
    {24, 10, 1, 400, 1, 1, 0, L"WHITE_TEXT", nullptr},
    {25, 10, 0, 400, 0, 1, 0, L"WHITE_TEXT", L"WHITE_TEXT"},
    {26, 10, 0, 400, 0, 1, 0, L"WHITE_TEXT", L"TEAL_TEXT"},
    {27, 10, 0, 400, 0, 1, 0, L"WHITE_TEXT", L"TEAL_TEXT"},
    {28, 10, 0, 400, 0, 1, 0, L"DISABLED_TEXT", L"TEAL_TEXT"},
    {29, 20, 0, 400, 0, 1, 0, L"WHITE_TEXT", L"TEAL_TEXT"},
    {30, 12, 0, 400, 1, 1, 0, L"NAVBAR_TEXT", L"NAVBAR_BACK"},
    {31, 20, 0, 400, 1, 1, 0, L"NAVBAR_TEXT", L"NAVBAR_BACK"},
    {32, 11, 0, 400, 1, 1, 0, L"NAVBAR_TEXT", L"NAVBAR_BACK"},
    {33, 11, 0, 400, 1, 1, 0, L"RED_FLYOVER_TEXT", L"TAN"},
    {34, 11, 0, 400, 1, 1, 0, L"NAVBAR_TEXT", L"NAVBAR_BACK"},
    {35, 20, 1, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {36, 20, 1, 400, 1, 1, 0, L"RED_FLYOVER_TEXT", nullptr},
    {37, 10, 1, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {38, 12, 1, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {39, 10, 1, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {40, 12, 1, 400, 1, 1, 0, L"RED_FLYOVER_TEXT", nullptr},
    {41, 10, 1, 400, 1, 1, 0, L"RED_FLYOVER_TEXT", nullptr},
    {43, 10, 1, 400, 1, 1, 0, L"RED_FLYOVER_TEXT", nullptr},
    {44, 10, 1, 400, 1, 1, 0, L"WHITE_TEXT", nullptr},
    {45, 10, 1, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {46, 10, 1, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {47, 12, 1, 400, 1, 1, 0, L"RED", nullptr},
    {48, 12, 1, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {49, 10, 1, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {50, 8, 1, 400, 0, 1, 0, L"RED", nullptr},
    {51, 10, 1, 400, 0, 1, 0, L"RED", nullptr},
    {52, 10, 0, 0, 1, 1, 0, L"BLACK_TEXT", L"WHITE_TEXT"},
    {53, 10, 0, 0, 1, 1, 1, L"RED_FLYOVER_TEXT", nullptr},
    {54, 8, 1, 400, 0, 1, 0, L"BLACK_TEXT", nullptr},
    {55, 12, 1, 400, 0, 1, 0, L"YELLOW_FLYOVER_TEXT", nullptr},
    {56, 20, 0, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {57, 13, 1, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {58, 13, 1, 400, 1, 1, 0, L"RED", nullptr},
    {59, 12, 0, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {60, 12, 0, 400, 1, 1, 0, L"RED_FLYOVER_TEXT", nullptr},
    {61, 14, 0, 800, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {63, 9, 1, 400, 0, 1, 0, L"BLACK_TEXT", L"WHITE_TEXT"},
    {64, 12, 1, 400, 0, 0, 1, L"WHITE_TEXT", L"TEAL_TEXT"},
    {65, 12, 1, 400, 0, 0, 1, L"WHITE_TEXT", L"TEAL_TEXT"},
    {66, 10, 0, 400, 0, 1, 0, L"BLACK_TEXT", L"WHITE_TEXT"},
    {67, 10, 0, 400, 0, 1, 0, L"RED_FLYOVER_TEXT", L"WHITE_TEXT"},
    {68, 10, 0, 400, 0, 1, 0, L"BLACK_TEXT", L"WHITE_TEXT"},
    {69, 10, 0, 400, 0, 1, 0, L"WHITE_TEXT", L"BLUE"},
    {70, 20, 1, 400, 1, 1, 0, L"RED_FLYOVER_TEXT", nullptr},
    {71, 12, 1, 400, 1, 1, 0, L"RED_FLYOVER_TEXT", nullptr},
    {72, 10, 0, 400, 0, 1, 0, L"BLACK_TEXT", nullptr},
    {73, 10, 0, 400, 0, 1, 0, L"RED_FLYOVER_TEXT", nullptr},
    {74, 10, 0, 400, 0, 1, 0, L"BLACK_TEXT", nullptr},
    {75, 9, 0, 400, 0, 1, 0, L"BLACK_TEXT", nullptr},
    {76, 9, 0, 400, 0, 1, 0, L"BLACK_TEXT", nullptr},
    {77, 12, 0, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {78, 8, 1, 400, 0, 1, 0, L"BLACK_TEXT", nullptr},
    {79, 8, 1, 800, 0, 1, 0, L"BLACK_TEXT", nullptr},
    {80, 10, 1, 400, 1, 1, 0, L"BLACK_TEXT", nullptr},
    {81, 12, 1, 800, 0, 1, 0, L"TITLE_TEXT_COLOR", nullptr},
    {82, 9, 1, 800, 0, 1, 0, L"SUBTITLE_TEXT_COLOR", nullptr},
    {83, 9, 1, 800, 0, 1, 0, L"RED_FLYOVER_TEXT", nullptr},
    {84, 10, 1, 400, 1, 1, 0, L"NOTES_TEXT_COLOR", nullptr},
    {85, 9, 1, 400, 1, 1, 0, L"NOTES_TEXT_COLOR", nullptr},
    {86, 10, 0, 800, 0, 1, 0, L"BLACK_TEXT", nullptr},
    {87, 10, 0, 800, 0, 1, 0, L"BLACK_TEXT", nullptr},
    {88, 10, 0, 800, 0, 1, 0, L"BLACK_TEXT", nullptr},
    {89, 9, 1, 400, 0, 1, 0, L"BLACK_TEXT", nullptr},
    {90, 9, 1, 400, 0, 1, 0, L"YELLOW_FLYOVER_TEXT", nullptr},
    {91, 9, 1, 400, 0, 1, 0, L"DISABLED_TEXT", nullptr},
    {92, 9, 1, 400, 0, 1, 0, L"NOTES_TEXT_COLOR", nullptr},
    {93, 9, 1, 400, 0, 1, 0, L"RED_FLYOVER_TEXT", nullptr},
    {94, 10, 1, 800, 0, 1, 0, L"BLACK_TEXT", nullptr},
    {95, 9, 1, 400, 0, 1, 0, L"GRAY_TEXT", L"WHITE_TEXT"},
};

}  // namespace

// Turns each row into a style object, fills in its colours and registers it under the row's
// number. Row 64, for instance, becomes 12-point-value Arial of weight 400, underlined and
// enlarged, neither double nor transparent, with the WHITE_TEXT colour on TEAL_TEXT.
void AddApplicationTextStyles(TTextManager& manager) {
  for (const StyleRow& row : kStyles) {
    // The constructor takes its arguments in another order than the row's fields: the enlarged
    // flag is the third field but the eighth argument. Several neighbours are bools, so a swapped
    // pair would still compile.
    auto* style = new (std::nothrow) TTextStyle(row.m_iSize, L"Arial", row.m_iWeight, row.m_iDouble != 0,
                                                row.m_iTransparent != 0, false, row.m_iUnderline != 0,
                                                row.m_iEnlarged != 0, 0);
    // The nothrow form of new returns null when memory runs out. That one style is then left out,
    // its number stays unregistered, and the loop goes on with the next row.
    if (!style) continue;
    style->m_crText = GetAppColor(row.m_pszText);
    // Without a background name the colour set by the style's constructor stays in place.
    if (row.m_pszBack) style->m_crBack = GetAppColor(row.m_pszBack);
    // The manager receives the raw pointer and nothing here deletes it, so the style must not be
    // freed or reused by this function afterwards.
    manager.AddStyle(style, row.m_iNumber);
  }
}

// InitInstance calls this before it makes the main frame, so the styles are registered by the time
// the frame's windows are created. Without a text manager it does nothing and reports nothing.
// Each call allocates a fresh set of styles under the same numbers, so it is meant to run once per
// start-up.
void CORVApp::CreateTextStyles() {
  if (TTextManager* manager = GetTextManagerOfApp()) AddApplicationTextStyles(*manager);
}
