# Runs the artwork preview and fails unless it writes every picture, its Glisk page at the editor's default size.
# cmake -DPREVIEW=<executable> -DWORK_DIR=<scratch directory> -P CheckArtPreview.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${PREVIEW}" "${WORK_DIR}" RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PREVIEW} failed (${result}): ${errors}")
endif()

set(expected
    backdrop-full-panel.png card-back.png card-face.png contact-sheet.png fader-cap.png glisk-column.png glisk-page.png
    lamp-lit.png lamp-red.png lamp-unlit.png reel-left.png reel-right.png segment-lit.png segment-red.png
    segment-unlit.png sunspot-mask.png tile-ATTACK.png tile-BODY.png tile-DENSITY.png tile-GLISK.png tile-TAPE.png)
file(GLOB written RELATIVE "${WORK_DIR}" "${WORK_DIR}/*")
list(SORT written)
if(NOT written STREQUAL expected)
    message(FATAL_ERROR "expected [${expected}], the preview wrote [${written}]")
endif()

# A PNG's width and height are the two big-endian words after its signature and the IHDR header.
function(expect_png_size name width height)
    file(READ "${WORK_DIR}/${name}" header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 w)
    string(SUBSTRING "${header}" 8 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    if(NOT w EQUAL width OR NOT h EQUAL height)
        message(FATAL_ERROR "${name} is ${w} x ${h}, not ${width} x ${height}")
    endif()
endfunction()

expect_png_size(glisk-page.png 330 440)
expect_png_size(contact-sheet.png 2260 2330)
file(REMOVE_RECURSE "${WORK_DIR}")
