// Printing a page to a PDF file: the settings record (plain, copied by CEF) and the callback the
// program builds to hear that the file is written.
#pragma once

#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
  PDF_PRINT_MARGIN_DEFAULT = 0,
  PDF_PRINT_MARGIN_NONE = 1,
  PDF_PRINT_MARGIN_CUSTOM = 2,
} cef_pdf_print_margin_type_t;

// Sizes and margins in inches; 0 leaves each to the page or the default.
typedef struct _cef_pdf_print_settings_t {
  int landscape;
  int print_background;
  double scale;
  double paper_width;
  double paper_height;
  int prefer_css_page_size;
  cef_pdf_print_margin_type_t margin_type;
  double margin_top;
  double margin_right;
  double margin_bottom;
  double margin_left;
  cef_string_t page_ranges;  // "1-5, 8, 11-13"
  int display_header_footer;
  cef_string_t header_template;
  cef_string_t footer_template;
  int generate_tagged_pdf;
  int generate_document_outline;
} cef_pdf_print_settings_t;

// `path` is borrowed for the call; `ok` 0 when the file could not be written.
#define CEF_PDF_PRINT_CALLBACK_MEMBERS(M, T) \
  M(T, void, on_pdf_print_finished, const cef_string_t* path, int ok)
CEF_TABLE(_cef_pdf_print_callback_t, cef_pdf_print_callback_t, CEF_PDF_PRINT_CALLBACK_MEMBERS)

#ifdef __cplusplus
}
#endif
