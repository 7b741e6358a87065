// The layout engine's view of our platform for one page: fonts and text through the draw
// seam (anti-aliased on a true-colour display), boxes, borders, backgrounds and pictures drawn
// through device contexts, style sheets and pictures read through the page's resources (each
// style sheet at most once, within the sheet limits), the cursor and the link the mouse
// clicked kept for the browser window to act on after the engine's call has returned.
//
// A measuring-only container (no fonts, fixed text widths) lets a worker thread walk a page
// just to read every resource it refers to.
#pragma once

#include <litehtml/litehtml.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/browser/TableColumns.h"
#include "platform/core/WinTypes.h"
#include "platform/draw/Picture.h"

namespace plat {

class PageResources;

class PageContainer final : public litehtml::document_container {
 public:
  PageContainer(PageResources& resources, std::string pageAddress, bool measuringOnly);
  ~PageContainer();
  PageContainer(const PageContainer&) = delete;
  PageContainer& operator=(const PageContainer&) = delete;

  void SetViewport(int width, int height) {
    m_viewWidth = width;
    m_viewHeight = height;
  }
  // The context clip boxes are set on while the page is drawn.
  void SetDrawingDC(HDC hdc) { m_clipDC = hdc; }
  // The cursor the engine asked for ("pointer" over links).
  const std::string& Cursor() const { return m_cursor; }
  // The href of the link clicked last, taken once.
  bool TakeClickedLink(std::string& href);
  // The address the page was read from.
  const std::string& PageAddress() const { return m_pageAddress; }
  // The address references of the page resolve against (the page's, or its <base>).
  const std::string& BaseAddress() const { return m_baseAddress; }
  // The column widths of the page's tables, noted while the page was parsed.
  const TableColumns& Columns() const { return m_columns; }

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr font) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override;
  const litehtml::tchar_t* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redrawOnReady) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& drawPos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t* caption) override;
  void set_base_url(const litehtml::tchar_t* baseUrl) override;
  void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
  void set_cursor(const litehtml::tchar_t* cursor) override;
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool validX,
                bool validY) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tagName,
                                                    const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  struct Font {
    HFONT font = nullptr;
    int ascent = 0;
  };
  std::string Resolve(const char* src, const char* baseurl) const;
  const Picture* FindPicture(const std::string& address) const;
  void FillBox(HDC hdc, int x, int y, int width, int height, litehtml::web_color color);

  PageResources& m_resources;
  std::string m_pageAddress;
  std::string m_baseAddress;
  bool m_measuringOnly;
  HDC m_measureDC = nullptr;
  std::vector<Font> m_fonts;
  std::map<std::string, std::unique_ptr<Picture>> m_pictures;  // null: could not be read or decoded
  std::set<std::string> m_sheets;
  std::map<std::string, int> m_sheetDepth;
  TableColumns m_columns;
  std::string m_cursor;
  std::string m_clickedLink;
  bool m_hasClickedLink = false;
  int m_viewWidth = 0;
  int m_viewHeight = 0;
  HDC m_clipDC = nullptr;
  std::vector<int> m_clipLevels;
};

}  // namespace plat
