# The Windows side: the program, its Win32 layers, the tools and the tests that run under Wine.
enable_language(RC)
set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -static -static-libgcc -static-libstdc++")
add_compile_definitions(WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0501 NOMINMAX)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${CMAKE_SOURCE_DIR}/resources -I${CMAKE_SOURCE_DIR}")

set(WIN_LIBS comctl32 shell32 ole32 uuid gdi32 user32 advapi32 comdlg32)

add_library(rewynd_win STATIC ${WIN_SOURCES})
target_include_directories(rewynd_win PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(rewynd_win PRIVATE -Wall -Wextra)
target_link_libraries(rewynd_win PUBLIC rewynd_core ${WIN_LIBS})

# The program's resources are an object library so the in-process UI tests
# get the very same dialog templates, icons and bitmaps.
add_library(rewynd_res OBJECT ${CMAKE_SOURCE_DIR}/resources/rewynd.rc)

add_executable(Rewynd WIN32 ${CMAKE_SOURCE_DIR}/shell/entry_win.cpp $<TARGET_OBJECTS:rewynd_res>)
target_link_libraries(Rewynd PRIVATE rewynd_win)

# Each folder under tools/ is one command-line tool.
file(GLOB tool_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*)
foreach(d ${tool_dirs})
  if(IS_DIRECTORY ${d})
    file(GLOB tool_src CONFIGURE_DEPENDS ${d}/*.cpp)
    if(tool_src)
      get_filename_component(name ${d} NAME)
      add_executable(${name} ${tool_src})
      target_link_libraries(${name} PRIVATE rewynd_win)
    endif()
  endif()
endforeach()

# GoogleTest from the Debian source package, built with this toolchain.
if(REWYND_TESTS AND EXISTS /usr/src/googletest/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

  set(WINE_TEST_ENV
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
    "WINEDEBUG=-all"
    "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/xdg-data"
    "REWYND_BUILD_DIR=${CMAKE_BINARY_DIR}")

  file(GLOB wine_test_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/wine/*.cpp)
  add_executable(wine_tests ${wine_test_src} $<TARGET_OBJECTS:rewynd_res>)
  target_link_libraries(wine_tests PRIVATE rewynd_win gtest)
  target_include_directories(wine_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # The recorder tests run recorder.exe from the same build folder.
  if(TARGET recorder)
    add_dependencies(wine_tests recorder)
  endif()
  add_test(NAME wine_tests COMMAND wine_tests)

  file(GLOB e2e_test_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
  list(APPEND e2e_test_src ${CMAKE_SOURCE_DIR}/tests/wine/support.cpp)
  if(e2e_test_src)
    add_executable(e2e_tests ${e2e_test_src})
    target_link_libraries(e2e_tests PRIVATE rewynd_win gtest)
    target_include_directories(e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    add_dependencies(e2e_tests Rewynd)
    foreach(t setup recorder)
      if(TARGET ${t})
        add_dependencies(e2e_tests ${t})
      endif()
    endforeach()
    add_test(NAME e2e_tests COMMAND e2e_tests)
  endif()

  # One Wine prefix for the run: the tests share its registry, so they take turns.
  get_property(all_tests DIRECTORY PROPERTY TESTS)
  set_tests_properties(${all_tests} PROPERTIES
    ENVIRONMENT "${WINE_TEST_ENV}" RESOURCE_LOCK wineprefix TIMEOUT 900)
endif()
