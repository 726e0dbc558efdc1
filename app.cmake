# The desktop program: its two windows (library `app`, which the window tests link) and the
# executable `tamsuvi`, with its pictures embedded as Qt resources.

include(GNUInstallDirs)
if(NOT TAMSUVI_UI_BACKEND STREQUAL "win32")
    find_package(Qt6 REQUIRED COMPONENTS Core)
endif()

# The maker's settings (the about window's fixed texts) are the build's: cmake/Maker.cmake.
include(cmake/Maker.cmake)

# Written into a header rather than passed on the command line, so that any text survives
# whatever quoting the generator does; only backslashes and double quotes need escaping.
foreach(value MAKER_EMAIL MAKER_HOMEPAGE AUTHOR_NAME AUTHOR_PHONE COPYRIGHT LICENCE_TYPE)
    string(REPLACE "\\" "\\\\" escaped "${TAMSUVI_${value}}")
    string(REPLACE "\"" "\\\"" TAMSUVI_${value}_LITERAL "${escaped}")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/BuildValues.h @ONLY CONTENT [[
#pragma once
// The about window's fixed texts, set when the program is built (app.cmake).
namespace BuildValues {
inline constexpr const char* MakerEmail = "@TAMSUVI_MAKER_EMAIL_LITERAL@";
inline constexpr const char* MakerHomePage = "@TAMSUVI_MAKER_HOMEPAGE_LITERAL@";
inline constexpr const char* AuthorName = "@TAMSUVI_AUTHOR_NAME_LITERAL@";
inline constexpr const char* AuthorPhone = "@TAMSUVI_AUTHOR_PHONE_LITERAL@";
inline constexpr const char* Copyright = "@TAMSUVI_COPYRIGHT_LITERAL@";
inline constexpr const char* LicenceType = "@TAMSUVI_LICENCE_TYPE_LITERAL@";
} // namespace BuildValues
]])

add_library(app STATIC Unit1.cpp Unit2.cpp Program.cpp)
target_include_directories(app PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
                                      ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(app PUBLIC ui checker rtl)
tamsuvi_warnings(app)

set(TAMSUVI_PICTURES resources/kontrolli.png resources/puhasta.png resources/valju.png
                     resources/programmist.png resources/tamsuvi.png)
# The icon at the theme's other sizes (drawn by resources/make-pictures.py), which the window
# takes beside tamsuvi.png and the packages install.
set(TAMSUVI_ICON_SIZES 16 24 32 64 128 256)
list(TRANSFORM TAMSUVI_ICON_SIZES REPLACE "(.+)" "resources/icons/tamsuvi-\\1.png"
     OUTPUT_VARIABLE TAMSUVI_ICON_FILES)
if(NOT TAMSUVI_UI_BACKEND STREQUAL "win32")
    qt_add_resources(app pictures PREFIX "/" FILES ${TAMSUVI_PICTURES} ${TAMSUVI_ICON_FILES})
endif()

add_executable(tamsuvi Tamsuvi.cpp)
target_link_libraries(tamsuvi PRIVATE app)
set_target_properties(tamsuvi PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
tamsuvi_warnings(tamsuvi)
if(TAMSUVI_UI_BACKEND STREQUAL "win32")
    # Pictures, icon, version information and the window program's subsystem for Windows.
    include(cmake/Win32Program.cmake)
endif()
