# Where an installed game keeps its files, and the install rules its programs share.
#
# The executables live together in lib/brixel, linked from games (the game) and bin (its
# tools); the data that is the same on every architecture (block sets, sounds, music, help)
# lives in share/brixel, where the game looks for it when it runs from an installed lib/brixel.
include(GNUInstallDirs)

set(BRIXEL_INSTALL_PROGRAM_DIR lib/brixel)
set(BRIXEL_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/brixel)
# The data folder as seen from the program folder, which the programs are built with.
file(RELATIVE_PATH BRIXEL_INSTALLED_DATA_FOLDER /${BRIXEL_INSTALL_PROGRAM_DIR} /${BRIXEL_INSTALL_DATA_DIR})

# The sizes of the pixel icons in the hicolor theme; a scalable one comes with them.
set(BRIXEL_ICON_SIZES 16 32 48 64 128 256)

# Installs an executable target into the program folder, with a link to it in bin, or in the
# folder named by LINK_DIR (games, for the game itself, as Debian keeps its games apart):
#   brixel_install_program(target [LINK_DIR dir])
# A stripped install (cpack strips the package's programs) also drops the compiler's notes
# (.comment), which only tell the build tools' versions.
function(brixel_install_program target)
  cmake_parse_arguments(PARSE_ARGV 1 program "" "LINK_DIR" "")
  if(NOT program_LINK_DIR)
    set(program_LINK_DIR ${CMAKE_INSTALL_BINDIR})
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${BRIXEL_INSTALL_PROGRAM_DIR})
  file(RELATIVE_PATH link_target /${program_LINK_DIR} /${BRIXEL_INSTALL_PROGRAM_DIR}/${target})
  install(CODE "
    set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${BRIXEL_INSTALL_PROGRAM_DIR}/${target}\")
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note \"\${installed}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program_LINK_DIR}\")
    file(CREATE_LINK ${link_target} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program_LINK_DIR}/${target}\" SYMBOLIC)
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
