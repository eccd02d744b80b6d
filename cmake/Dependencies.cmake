find_package(Qt5 5.15 REQUIRED COMPONENTS
    Concurrent Core DBus Gui LinguistTools Network Svg Test WebChannel WebEngineWidgets Widgets)
# Qt would define the build folder's path for every test, and no two checkouts could share a cache.
set_property(TARGET Qt5::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
find_package(Threads REQUIRED)
# Asio and Beast, for the page server: headers only.
find_package(Boost 1.74 REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(JsonCpp REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(Thrift REQUIRED IMPORTED_TARGET thrift)
pkg_check_modules(Xcb REQUIRED IMPORTED_TARGET xcb xcb-ewmh)
pkg_check_modules(HttpLib REQUIRED IMPORTED_TARGET cpp-httplib)
find_program(THRIFT_COMPILER thrift REQUIRED)

if(BUILD_TESTING)
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
    include(GoogleTest)
endif()
