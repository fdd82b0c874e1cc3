# orvalt_sources(<out-var> <folder>...): every .cc file in the folders (relative to the list dir).
function(orvalt_sources out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cc)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# orvalt_library(<target> DIRS <folder>... [LINKS <target>...])
# One static library from every .cc file in the given folders (relative to the current list dir).
function(orvalt_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  orvalt_sources(sources ${ARG_DIRS})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# orvalt_test(<target> DIRS <folder>... [LINKS <target>...] [LABELS <label>...]
#             [FIXTURES <fixture>...])
# One GoogleTest program from every .cc file in the given folders; each test case becomes a CTest
# test, which needs the given CTest fixtures (such as demo_site).
function(orvalt_test target)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS;LABELS;FIXTURES" ${ARGN})
  orvalt_sources(sources ${ARG_DIRS})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gmock GTest::gtest_main)
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  set(fixtures)
  if(ARG_FIXTURES)
    set(fixtures FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${labels}" ${fixtures}
    DISCOVERY_TIMEOUT 60)
endfunction()

# orvalt_bench(<target> <source>... [LINKS <target>...])
function(orvalt_bench target)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} benchmark::benchmark)
endfunction()
