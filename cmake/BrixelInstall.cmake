# Where an installed game keeps its files, and the install rules its programs share.
#
# The executables live together in lib/brixel, linked from bin; the data that is the same on
# every architecture (block sets, sounds, music, help) lives in share/brixel, where the game
# looks for it when it runs from an installed lib/brixel.
include(GNUInstallDirs)

set(BRIXEL_INSTALL_PROGRAM_DIR lib/brixel)
set(BRIXEL_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/brixel)
# The data folder as seen from the program folder, which the programs are built with.
file(RELATIVE_PATH BRIXEL_INSTALLED_DATA_FOLDER /${BRIXEL_INSTALL_PROGRAM_DIR} /${BRIXEL_INSTALL_DATA_DIR})

# The sizes of the pixel icons in the hicolor theme; a scalable one comes with them.
set(BRIXEL_ICON_SIZES 16 32 48 64 128 256)

# Installs an executable target into the program folder, with a link to it in bin.
function(brixel_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${BRIXEL_INSTALL_PROGRAM_DIR})
  file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${BRIXEL_INSTALL_PROGRAM_DIR}/${target})
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ${link_target} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${target}\" SYMBOLIC)
  ")
endfunction()

# Draws a desktop icon at build time and installs it into the hicolor icon theme:
#   brixel_install_icons(NAME icon-name GENERATOR target [ARGS arg...])
# runs `GENERATOR ARGS... OUTPUT_DIR NAME SIZE...`, which writes
# OUTPUT_DIR/hicolor/SIZExSIZE/apps/NAME.png for each size and
# OUTPUT_DIR/hicolor/scalable/apps/NAME.svg (tools/export_icon does, for the game's icon).
function(brixel_install_icons)
  cmake_parse_arguments(PARSE_ARGV 0 icon "" "NAME;GENERATOR" "ARGS")
  set(output ${CMAKE_BINARY_DIR}/icons/${icon_NAME})
  set(files ${output}/hicolor/scalable/apps/${icon_NAME}.svg)
  foreach(size IN LISTS BRIXEL_ICON_SIZES)
    list(APPEND files ${output}/hicolor/${size}x${size}/apps/${icon_NAME}.png)
  endforeach()
  add_custom_command(OUTPUT ${files}
    COMMAND ${icon_GENERATOR} ${icon_ARGS} ${output} ${icon_NAME} ${BRIXEL_ICON_SIZES}
    DEPENDS ${icon_GENERATOR}
    COMMENT "Drawing the icons ${icon_NAME}"
    VERBATIM)
  add_custom_target(${icon_NAME}-icons ALL DEPENDS ${files})
  install(DIRECTORY ${output}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endfunction()

# Installs a file made at configure time compressed, as installed manuals and changelogs are.
function(brixel_install_compressed file destination)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9 -n -c ${file} > ${file}.gz
    DEPENDS ${file}
    COMMENT "Compressing ${name}")
  add_custom_target(compress-${name} ALL DEPENDS ${file}.gz)
  install(FILES ${file}.gz DESTINATION ${destination})
endfunction()
