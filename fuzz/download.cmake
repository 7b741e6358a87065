# The lesson download's outside inputs: FTP replies, listing lines and address fields; the
# installer's signed statement, the publisher key and the installer's reply lines; the lesson
# catalogue file and its entries.
orv_fuzz(fuzz-download-ftp SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/download/FtpFuzz.cpp DEPS orv_app)
orv_fuzz(fuzz-download-installer SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/download/InstallerFuzz.cpp DEPS orv_app)
orv_fuzz(fuzz-download-catalogue SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/download/CatalogueFuzz.cpp DEPS orv_app)
