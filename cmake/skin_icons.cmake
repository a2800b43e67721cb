# The skin as the program reads it, beside the executable: its files copied, its icons drawn from
# SVG to PNG (read through GDI+ with their alpha), and its emoticons drawn into one 24-bit strip on
# the key colour the plug-ins leave undrawn. Each output depends on its own source, so a build
# redraws only what changed.

find_program(VELLORAN_RSVG_CONVERT rsvg-convert)
find_program(VELLORAN_MAGICK_CONVERT convert)
if(NOT VELLORAN_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert was not found; it draws the skin's icons. "
                      "Install librsvg2-bin (tools/bootstrap installs it).")
endif()
if(NOT VELLORAN_MAGICK_CONVERT)
  message(FATAL_ERROR "ImageMagick's convert was not found; it makes the skin's emoticon strip. "
                      "Install imagemagick (tools/bootstrap installs it).")
endif()

set(VELLORAN_SKIN_EMOTICONS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/skin_emoticons.cmake)

# velloran_skin(TARGET DESTINATION): builds the skin in DESTINATION as part of "all".
function(velloran_skin target destination)
  set(skin ${PROJECT_SOURCE_DIR}/skin)
  set(outputs)

  # Every file but the drawings' sources, as it stands.
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${skin} ${skin}/*)
  foreach(file IN LISTS files)
    if(file MATCHES "\\.svg$")
      continue()
    endif()
    add_custom_command(OUTPUT ${destination}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${skin}/${file} ${destination}/${file}
      DEPENDS ${skin}/${file} VERBATIM)
    list(APPEND outputs ${destination}/${file})
  endforeach()

  # Icons at the size each drawing gives (16 for menus and lists, 24 for toolbars), named in
  # lower case as the program looks them up.
  file(GLOB icons CONFIGURE_DEPENDS ${skin}/icons/*.svg)
  foreach(svg IN LISTS icons)
    get_filename_component(name ${svg} NAME_WE)
    string(TOLOWER ${name} name)
    set(png ${destination}/icons/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${destination}/icons
      COMMAND ${VELLORAN_RSVG_CONVERT} -o ${png} ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND outputs ${png})
  endforeach()

  file(GLOB emoticons CONFIGURE_DEPENDS ${skin}/emoticons/*.svg)
  set(strip ${destination}/emoticons.bmp)
  add_custom_command(OUTPUT ${strip}
    COMMAND ${CMAKE_COMMAND} -DSKIN=${skin} -DOUTPUT=${strip}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/emoticons
            -DRSVG_CONVERT=${VELLORAN_RSVG_CONVERT} -DMAGICK_CONVERT=${VELLORAN_MAGICK_CONVERT}
            -P ${VELLORAN_SKIN_EMOTICONS_SCRIPT}
    DEPENDS ${skin}/skin.xml ${emoticons} ${VELLORAN_SKIN_EMOTICONS_SCRIPT} VERBATIM)
  list(APPEND outputs ${strip})

  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
