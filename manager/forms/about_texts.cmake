# The about box's build-time texts: the project's licence, read from the
# root LICENSE (its one source), and the build date, written into the
# generated header qv_about_texts.h. Editing LICENSE reconfigures.
set(qv_license_file ${CMAKE_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qv_license_file})
file(READ ${qv_license_file} QV_LICENSE_TEXT)
if(QV_LICENSE_TEXT MATCHES "\\)qvlicense\"")
  message(FATAL_ERROR "LICENSE holds the raw-string delimiter of qv_about_texts.h")
endif()
# SOURCE_DATE_EPOCH, when set, fixes the date for reproducible builds.
string(TIMESTAMP QV_BUILD_DATE "%Y-%m-%d" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/about_texts.h.in
               ${CMAKE_BINARY_DIR}/generated/qv_about_texts.h @ONLY)
