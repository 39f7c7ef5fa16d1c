# Installation: libhelvo.so with its headers, the helvo program, the dictionaries, the sample
# databases and logs, a CMake package (find_package(Helvo)) and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(HELVO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Helvo)
set(HELVO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/helvo)
# The platform headers that the exported headers and a host program need sit apart, so that
# their folder names (owl/, utilkit/, ...) do not clash with other packages.
set(HELVO_INSTALL_PLATFORM_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/helvo/platform)

target_include_directories(libhelvo INTERFACE
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
  $<INSTALL_INTERFACE:${HELVO_INSTALL_PLATFORM_INCLUDEDIR}>)
set_target_properties(libhelvo PROPERTIES EXPORT_NAME helvo)

install(TARGETS libhelvo EXPORT HelvoTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS helvo_app RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program finds its library from its own folder: ../lib in the build folder, ../<libdir> once
# installed. The same path serves both, so that the install does not rewrite it: to make room for
# that, CMake would end the build folder's path with an empty entry, which the loader takes for
# the current directory (a library planted there would be loaded).
set(HELVO_RPATH "$ORIGIN/../lib")
if(NOT CMAKE_INSTALL_LIBDIR STREQUAL "lib")
  list(APPEND HELVO_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
endif()
set_target_properties(helvo_app PROPERTIES INSTALL_RPATH "${HELVO_RPATH}" BUILD_WITH_INSTALL_RPATH ON)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/helvo DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
foreach(h ${HELVO_PUBLIC_PLATFORM_HEADERS})
  get_filename_component(dir ${h} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/platform/${h}
    DESTINATION ${HELVO_INSTALL_PLATFORM_INCLUDEDIR}/${dir})
endforeach()

install(DIRECTORY ${HELVO_DATA_BUILD_DIR}/ DESTINATION ${HELVO_INSTALL_DATADIR}
  PATTERN "CMakeFiles" EXCLUDE PATTERN "*.cmake" EXCLUDE PATTERN "Makefile" EXCLUDE)

install(EXPORT HelvoTargets NAMESPACE Helvo:: DESTINATION ${HELVO_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/HelvoConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/HelvoConfig.cmake INSTALL_DESTINATION ${HELVO_INSTALL_CMAKEDIR}
  PATH_VARS HELVO_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/HelvoConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/HelvoConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/HelvoConfigVersion.cmake DESTINATION ${HELVO_INSTALL_CMAKEDIR})

# The pkg-config file finds the prefix from its own place, so that the package still works when
# installed with `cmake --install --prefix` elsewhere than the configured prefix, or moved.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(HELVO_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH HELVO_PC_VERS_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" HELVO_PC_VERS_PREFIX "${HELVO_PC_VERS_PREFIX}")
  set(HELVO_PC_PREFIX "\${pcfiledir}/${HELVO_PC_VERS_PREFIX}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/helvo.pc.in ${CMAKE_CURRENT_BINARY_DIR}/helvo.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/helvo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
