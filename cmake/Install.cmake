# Installs what a host and its users need: the module with the stand-in host, without which it
# would not load here, its headers, resources and pages, the CMake package, the example host and
# the documentation.
# Nothing of the tests. The host's programs add themselves in knuv_program; docs/embedding.md lists
# the whole installation, and tests/install compares the two.
include(CMakePackageConfigHelpers)

install(TARGETS knuvcloudmodule pelo ozmlite ozmlite_widgets ozmlite_web desktop zeph_idl
    LIBRARY DESTINATION lib)
install(TARGETS knuvcloudskin LIBRARY DESTINATION lib/addons/knuvcloudskin)
install(FILES host/addons/skin/version.tag DESTINATION lib/addons/knuvcloudskin)
install(TARGETS khelixcefpreload LIBRARY DESTINATION lib/addons/kcefpreload)

install(DIRECTORY ${PROJECT_BINARY_DIR}/share/knuvcloudmodule ${PROJECT_BINARY_DIR}/share/nuvpages
    DESTINATION share)
install(DIRECTORY examples/ DESTINATION share/doc/knuvcloudmodule/examples)
# As they lie here, so that the links between them and to their pictures lead where they did.
install(FILES README.md DESTINATION share/doc/knuvcloudmodule)
install(DIRECTORY docs/ DESTINATION share/doc/knuvcloudmodule/docs)

install(DIRECTORY include/knuvcloudmodule DESTINATION include)
install(FILES host/ozmlite/web/stand_in_host.h DESTINATION include/knuvhost)

write_basic_package_version_file(knuvcloudmoduleConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    cmake/knuvcloudmoduleConfig.cmake ${PROJECT_BINARY_DIR}/knuvcloudmoduleConfigVersion.cmake
    DESTINATION lib/cmake/knuvcloudmodule)
