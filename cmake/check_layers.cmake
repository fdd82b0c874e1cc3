# cmake -DROOT=<source dir> -P check_layers.cmake
# Fails when a library file includes a header of a layer it may not call. Calls run downward only:
# app -> browser/control -> browser/core -> text, browser/page -> browser/core; everything may call
# platform/, and platform/ never calls upward. Includes are written from the source root.

cmake_minimum_required(VERSION 3.25)

# Layers, longest prefix first, each with the layers it may include besides itself.
set(layers
  platform/cef/webkit platform/cef/page platform/cef platform/win32 platform/runtime platform/glib
  platform/gui platform/appkit text browser/core browser/control browser/page app tools/demo_site)
set(platform_all
  platform/win32 platform/runtime platform/glib platform/gui platform/appkit platform/cef
  platform/cef/webkit platform/cef/page)

set(allowed_platform/win32 "")
set(allowed_platform/glib "")
set(allowed_platform/runtime platform/win32)
set(allowed_platform/gui platform/runtime platform/win32 platform/glib)
set(allowed_platform/appkit platform/runtime platform/win32)
set(allowed_platform/cef platform/runtime platform/win32 platform/glib)
set(allowed_platform/cef/webkit platform/cef platform/gui platform/runtime platform/win32 platform/glib)
set(allowed_platform/cef/page platform/cef platform/runtime platform/win32 platform/glib)
set(allowed_text platform/runtime platform/win32)
set(allowed_browser/core text platform/cef platform/runtime platform/win32 platform/glib)
set(allowed_browser/page browser/core text ${platform_all})
set(allowed_browser/control browser/core text ${platform_all})
set(allowed_app browser/control browser/core text ${platform_all})
set(allowed_tools/demo_site text ${platform_all})

# layer_of(<out> <path>): the layer a root-relative path belongs to, or "" outside every layer.
function(layer_of out path)
  foreach(layer IN LISTS layers)
    string(LENGTH "${layer}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "${layer}/")
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(failures "")
set(checked 0)
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cc)
  foreach(file IN LISTS files)
    layer_of(own ${file})
    if(NOT own STREQUAL layer)
      continue()  # a file of a deeper layer, checked under that layer
    endif()
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      if(NOT EXISTS ${ROOT}/${header})
        string(APPEND failures "  ${file}: \"${header}\" is not written from the source root\n")
        continue()
      endif()
      layer_of(target ${header})
      if(target STREQUAL own OR target IN_LIST allowed_${own})
        continue()
      endif()
      if(target STREQUAL "")
        set(target "outside every layer")
      endif()
      string(APPEND failures "  ${file} (${own}) includes ${header} (${target})\n")
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes that cross the layers:\n${failures}")
endif()
message(STATUS "${checked} files keep to their layers")
