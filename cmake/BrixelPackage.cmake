# `cpack -G DEB` builds an installable package from the same install rules as `cmake --install`.
# Its dependencies come from the shared libraries the programs link (dpkg-shlibdeps), plus SDL
# and SDL_mixer, which the game loads at run time when its sound starts, and the General MIDI
# sound font the music is played with, and the face the windows are laid out in, which no
# library names.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brixel)
set(CPACK_PACKAGE_VENDOR "Korvane Software")
set(CPACK_PACKAGE_CONTACT "Korvane Software <brixel@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# The long description below the summary line; CPack indents it as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Figures of up to 25 cells fall into a board of 6 to 20 columns and 6 to 40
rows; fill whole rows to remove and score them. The figures come from block
sets, text files that players can make, sign with brixel-bxs and share.
Pre-filled rows, magic blocks, an insect that needs air, setup schemes, ten
best results per setup, sound effects and MIDI music.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-mixer-2.0-0, timgm6mb-soundfont, fonts-liberation2")

include(CPack)
