# Contact sheet and prepared pictures for reviewing the artwork: halvek-art-preview <dir>
# The Glisk page comes from the plug-in's own editor, so the tool links the processor.
add_executable(halvek-art-preview
    ${CMAKE_CURRENT_LIST_DIR}/ArtPreview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/preview/GliskEditor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/preview/RegistrationOverlay.cpp)
target_include_directories(halvek-art-preview PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(halvek-art-preview PRIVATE halvek_plugin halvek_warnings)
