# Runs at install time, with the prefix the installation really goes to; a relative prefix
# given to cmake --install is taken from where it was given.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
set(CW_INSTALL_DIR_VALUE "${prefix}/${CW_DATA_DIR}/")
set(record "$ENV{DESTDIR}${prefix}/${CW_SYSCONF_DIR}/xdg/Pelk/CurveWorkshop.conf")
message(STATUS "Installing: ${record}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/CurveWorkshop.conf.in "${record}" @ONLY)
