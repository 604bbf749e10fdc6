# zmc_xpm_icon_resource(<xpm-file> <resource-name> <out-var>)
#
# Sets <out-var> to Windows resource statements for an icon named <resource-name>,
# made from an XPM picture with one character per pixel: one 256-colour image
# (RT_ICON) and its icon group (RT_GROUP_ICON), written as raw data. So the XPM
# stays the only picture of the icon, and no binary .ico has to be kept in step
# with it or made by a tool of the build machine.
function(zmc_xpm_icon_resource xpm name out_var)
  file(STRINGS "${xpm}" quoted REGEX "^\"")
  set(strings "")
  foreach(line IN LISTS quoted)
    string(REGEX REPLACE "^\"(.*)\".*$" "\\1" text "${line}")
    list(APPEND strings "${text}")
  endforeach()

  list(POP_FRONT strings header)
  string(REGEX MATCHALL "[0-9]+" numbers "${header}")
  list(GET numbers 0 width)
  list(GET numbers 1 height)
  list(GET numbers 2 colour_count)
  list(GET numbers 3 chars_per_pixel)
  list(LENGTH strings string_count)
  math(EXPR expected "${colour_count} + ${height}")
  if(NOT chars_per_pixel EQUAL 1 OR colour_count GREATER 256 OR width GREATER 255 OR height GREATER 255
     OR NOT string_count EQUAL expected)
    message(FATAL_ERROR "${xpm}: not a small XPM with one character per pixel (no ';' in it)")
  endif()

  # The palette in the order of the XPM's colours; "None" is transparent.
  set(codes "")
  set(palette "")
  set(transparent "")
  math(EXPR last_colour "${colour_count} - 1")
  foreach(index RANGE ${last_colour})
    list(GET strings ${index} entry)
    string(SUBSTRING "${entry}" 0 1 code)
    string(APPEND codes "${code}")
    if(entry MATCHES "c #([0-9A-Fa-f][0-9A-Fa-f])([0-9A-Fa-f][0-9A-Fa-f])([0-9A-Fa-f][0-9A-Fa-f])$")
      math(EXPR red "0x${CMAKE_MATCH_1}")
      math(EXPR green "0x${CMAKE_MATCH_2}")
      math(EXPR blue "0x${CMAKE_MATCH_3}")
      list(APPEND palette ${blue} ${green} ${red} 0)
    elseif(entry MATCHES "c None$")
      set(transparent "${code}")
      list(APPEND palette 0 0 0 0)
    else()
      message(FATAL_ERROR "${xpm}: colour '${entry}' is neither #rrggbb nor None")
    endif()
  endforeach()
  math(EXPR unused_colours "256 - ${colour_count}")
  if(unused_colours GREATER 0)
    foreach(i RANGE 1 ${unused_colours})
      list(APPEND palette 0 0 0 0)
    endforeach()
  endif()

  # Bitmap rows run bottom-up and are padded to four bytes: first the colour index
  # of every pixel, then the mask whose set bits let the background show through.
  math(EXPR colour_stride "(${width} + 3) / 4 * 4")
  math(EXPR mask_stride "(${width} + 31) / 32 * 4")
  math(EXPR last_x "${width} - 1")
  math(EXPR last_row "${string_count} - 1")
  set(colour_rows "")
  set(mask_rows "")
  foreach(y RANGE ${colour_count} ${last_row})
    list(GET strings ${y} row)
    string(LENGTH "${row}" row_length)
    if(NOT row_length EQUAL width)
      message(FATAL_ERROR "${xpm}: row '${row}' is not ${width} pixels wide")
    endif()
    set(colour_row "")
    set(mask_row "")
    set(mask_byte 0)
    foreach(x RANGE ${last_x})
      string(SUBSTRING "${row}" ${x} 1 code)
      string(FIND "${codes}" "${code}" index)
      if(index LESS 0)
        message(FATAL_ERROR "${xpm}: pixel '${code}' has no colour")
      endif()
      list(APPEND colour_row ${index})
      math(EXPR bit "${x} % 8")
      if(code STREQUAL transparent)
        math(EXPR mask_byte "${mask_byte} | (0x80 >> ${bit})")
      endif()
      if(bit EQUAL 7 OR x EQUAL last_x)
        list(APPEND mask_row ${mask_byte})
        set(mask_byte 0)
      endif()
    endforeach()
    _zmc_pad(colour_row ${colour_stride})
    _zmc_pad(mask_row ${mask_stride})
    list(PREPEND colour_rows ${colour_row})
    list(PREPEND mask_rows ${mask_row})
  endforeach()

  # BITMAPINFOHEADER: the height counts the colour rows and the mask rows.
  math(EXPR double_height "${height} * 2")
  set(image "")
  foreach(field 40 ${width} ${double_height})
    _zmc_append_le(image ${field} 4)
  endforeach()
  _zmc_append_le(image 1 2)  # planes
  _zmc_append_le(image 8 2)  # bits per pixel
  foreach(field compression size x_density y_density colours_used colours_important)
    _zmc_append_le(image 0 4)
  endforeach()
  list(APPEND image ${palette} ${colour_rows} ${mask_rows})
  list(LENGTH image image_size)

  # GRPICONDIR with its one entry, which names the image as icon 1.
  set(group "")
  _zmc_append_le(group 0 2)  # reserved
  _zmc_append_le(group 1 2)  # an icon, not a cursor
  _zmc_append_le(group 1 2)  # one image
  list(APPEND group ${width} ${height} 0 0)  # 0 colours: 256 or more
  _zmc_append_le(group 1 2)  # planes
  _zmc_append_le(group 8 2)  # bits per pixel
  _zmc_append_le(group ${image_size} 4)
  _zmc_append_le(group 1 2)  # image id

  _zmc_resource_words(image image_words)
  _zmc_resource_words(group group_words)
  set(${out_var}
      "1 3 /* RT_ICON */\n{\n${image_words}}\n\n${name} 14 /* RT_GROUP_ICON */\n{\n${group_words}}\n"
      PARENT_SCOPE)
endfunction()

# Pads a bitmap row with zero bytes to its stride.
function(_zmc_pad list_var stride)
  set(bytes ${${list_var}})
  list(LENGTH bytes filled)
  while(filled LESS stride)
    list(APPEND bytes 0)
    math(EXPR filled "${filled} + 1")
  endwhile()
  set(${list_var} ${bytes} PARENT_SCOPE)
endfunction()

# Appends value as <size> bytes, least significant first.
function(_zmc_append_le list_var value size)
  set(bytes ${${list_var}})
  foreach(i RANGE 1 ${size})
    math(EXPR byte "${value} & 0xFF")
    list(APPEND bytes ${byte})
    math(EXPR value "${value} >> 8")
  endforeach()
  set(${list_var} ${bytes} PARENT_SCOPE)
endfunction()

# Raw resource data counts in 16-bit little-endian words; the byte count is even.
function(_zmc_resource_words bytes_var out_var)
  set(bytes ${${bytes_var}})
  list(LENGTH bytes count)
  math(EXPR odd "${count} % 2")
  if(odd)
    list(APPEND bytes 0)
    math(EXPR count "${count} + 1")
  endif()
  math(EXPR last "${count} - 2")
  set(text "")
  set(in_line 0)
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET bytes ${i} low)
    list(GET bytes ${j} high)
    math(EXPR word "${low} + (${high} << 8)" OUTPUT_FORMAT HEXADECIMAL)
    if(i EQUAL last)
      string(APPEND text " ${word}\n")
    else()
      string(APPEND text " ${word},")
      math(EXPR in_line "${in_line} + 1")
      if(in_line EQUAL 12)
        string(APPEND text "\n")
        set(in_line 0)
      endif()
    endif()
  endforeach()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()
