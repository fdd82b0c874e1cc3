# Pieces of the WebKit layer that stand on their own: PDF print settings and header and footer
# stamping, scripted requests over libsoup, download names and progress, zoom steps, find
# matches, the sign-in retry rule and key events. Included from platform/CMakeLists.txt.
pkg_check_modules(POPPLER_GLIB REQUIRED IMPORTED_TARGET poppler-glib)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo cairo-pdf)
pkg_check_modules(SOUP REQUIRED IMPORTED_TARGET libsoup-3.0)

set(parts_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(orvalt_cef_webkit_parts STATIC
  ${parts_dir}/cef_text.cc
  ${parts_dir}/download_names.cc
  ${parts_dir}/download_progress.cc
  ${parts_dir}/find_matches.cc
  ${parts_dir}/key_events.cc
  ${parts_dir}/pdf_print_setup.cc
  ${parts_dir}/pdf_stamper.cc
  ${parts_dir}/planned_request.cc
  ${parts_dir}/request_runner.cc
  ${parts_dir}/sign_in_retry.cc
  ${parts_dir}/stamp_template.cc
  ${parts_dir}/webkit_cookie_store.cc
  ${parts_dir}/zoom_steps.cc)
target_include_directories(orvalt_cef_webkit_parts PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalt_cef_webkit_parts PUBLIC
  orvalt_cef orvalt_gui orvalt_glib orvalt_win32
  PkgConfig::GTK PkgConfig::WEBKIT PkgConfig::POPPLER_GLIB PkgConfig::PANGOCAIRO PkgConfig::SOUP)
