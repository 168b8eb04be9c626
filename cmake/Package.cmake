# `make deb`: the installed tree as a Debian package, overheat_<version>_<arch>.deb.
# dpkg-shlibdeps reads the libraries the binary links (SDL2, Cairo, FreeType, SQLite, the
# C++ runtime) into Depends with the versions it was built against; what the game opens
# by path rather than links is added by hand: the DejaVu fonts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME overheat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Overheat developers")
set(CPACK_PACKAGE_CONTACT "${OVERHEAT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle cannon game against a dragon that grows with every level")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A cannon fires at a dragon whose hit points, armour, regeneration and reward
grow with its level. Every shot heats the cannon, and a shot at its maximum
temperature overheats it. Kills pay money and income; money, crystals and
AdsCoin buy upgradeable stats, boosters and perks. Russian and English.
.
Besides the game window, the overheat command plays headless and carries
tools for designers and support: the balance formulas, the save inspector
and the income estimate.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OVERHEAT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "")
set(CPACK_STRIP_FILES ON)
# Folders the package shares with the system belong to root and are 0755, as dpkg expects.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
