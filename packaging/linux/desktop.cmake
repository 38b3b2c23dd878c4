# The game on a Linux desktop, installed by `cmake --install` beside the program: its desktop
# entry (the menu opens it in a terminal), its icon in the hicolor theme (the scalable SVG and
# PNGs drawn by packaging/draw-icons.py, the drawing of the Windows icon) and its AppStream
# metainfo for software centres, whose release entries are written from NEWS at configure.
#
# The component's ID names the project's domain backwards, as AppStream wants it; the project
# has no public address, so that is ishioki.invalid, the domain of its contact address.

set(ishioki_app_id invalid.ishioki.ishioki)

# The release entries of the metainfo from NEWS, newest first as NEWS has them: each release
# is a heading "ishioki <version> (<yyyy-mm-dd>)" over a line of "=", then its notes:
# paragraphs, and lists whose items start with "- ", either continued on the lines below.
function(ishioki_releases_from_news news out)
  file(READ "${news}" text)
  # Lines as a CMake list: a semicolon of the text is held as a control character meanwhile.
  string(ASCII 31 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(xml "")
  set(notes "")     # the notes of the release being read
  set(block "")     # p or li: the paragraph or list item being read
  set(words "")     # its text so far
  set(in_list NO)
  set(in_release NO)
  macro(end_block)
    if(block)
      string(REPLACE "&" "&amp;" words "${words}")
      string(REPLACE "<" "&lt;" words "${words}")
      string(REPLACE ">" "&gt;" words "${words}")
      string(REPLACE "${semicolon}" ";" words "${words}")
      if(block STREQUAL "li")
        string(APPEND notes "  ")
      endif()
      string(APPEND notes "        <${block}>${words}</${block}>\n")
    endif()
    set(block "")
    set(words "")
  endmacro()
  macro(end_list)
    if(in_list)
      string(APPEND notes "        </ul>\n")
      set(in_list NO)
    endif()
  endmacro()
  macro(end_release)
    end_block()
    end_list()
    if(in_release)
      if(notes)
        string(APPEND xml "      <description>\n${notes}      </description>\n")
      endif()
      string(APPEND xml "    </release>\n")
    endif()
    set(notes "")
  endmacro()

  foreach(line IN LISTS lines)
    if(line MATCHES "^ishioki ([^ ]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
      end_release()
      string(APPEND xml "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\">\n")
      set(in_release YES)
    elseif(NOT in_release OR line MATCHES "^=+$")
    elseif(line STREQUAL "")
      end_block()
    elseif(line MATCHES "^- (.*)")
      end_block()
      if(NOT in_list)
        string(APPEND notes "        <ul>\n")
        set(in_list YES)
      endif()
      set(block li)
      set(words "${CMAKE_MATCH_1}")
    elseif(block AND line MATCHES "^ *(.*)")
      string(APPEND words " ${CMAKE_MATCH_1}")
    else()
      end_list()
      set(block p)
      set(words "${line}")
    endif()
  endforeach()
  end_release()
  if(xml STREQUAL "")
    message(FATAL_ERROR "${news} has no release heading \"ishioki <version> (<yyyy-mm-dd>)\"")
  endif()
  string(REGEX REPLACE "\n$" "" xml "${xml}")
  set(${out} "${xml}" PARENT_SCOPE)
endfunction()

ishioki_releases_from_news(${PROJECT_SOURCE_DIR}/NEWS ISHIOKI_RELEASES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${ishioki_app_id}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${ishioki_app_id}.metainfo.xml @ONLY)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ishioki_app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${ishioki_app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon under the component's ID, which the desktop entry names and Flatpak's export
# requires, and under the program's name, for launchers and menus made by hand.
set(icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(name ${ishioki_app_id} ishioki)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/ishioki.svg
          DESTINATION ${icon_dir}/scalable/apps RENAME ${name}.svg)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/ishioki.png
            DESTINATION ${icon_dir}/${size}x${size}/apps RENAME ${name}.png)
  endforeach()
endforeach()
