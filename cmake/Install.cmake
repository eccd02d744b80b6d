# Installs the module with the stand-in host, without which it would not load here. The host's
# programs add themselves in knuv_program.
include(CMakePackageConfigHelpers)

install(DIRECTORY ${PROJECT_BINARY_DIR}/lib ${PROJECT_BINARY_DIR}/share
    DESTINATION . USE_SOURCE_PERMISSIONS)
install(DIRECTORY include/knuvcloudmodule DESTINATION include)
install(FILES host/ozmlite/web/stand_in_host.h DESTINATION include/knuvhost)

write_basic_package_version_file(knuvcloudmoduleConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    cmake/knuvcloudmoduleConfig.cmake ${PROJECT_BINARY_DIR}/knuvcloudmoduleConfigVersion.cmake
    DESTINATION lib/cmake/knuvcloudmodule)
