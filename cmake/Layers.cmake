# The app's folders from the bottom up. Each folder is a library of the same name, and a library
# links only libraries below it, so no folder includes a header from one above it (the headers a
# library sees are those of what it links). Checked when the build is configured.
set(TOLVAVALDOR_LAYERS
    logging clock settings resources records
    service storage toolkit
    delivery frame info
    signin stations reporting history
    app layouts)

function(tolvavaldor_check_layers)
    set(below "")
    foreach(layer IN LISTS TOLVAVALDOR_LAYERS)
        get_target_property(linked ${layer} LINK_LIBRARIES)
        foreach(library IN LISTS linked)
            if(library IN_LIST TOLVAVALDOR_LAYERS AND NOT library IN_LIST below)
                message(FATAL_ERROR "The folder ${layer}/ links ${library}, which is not below it "
                                    "(folders from the bottom up: ${TOLVAVALDOR_LAYERS})")
            endif()
        endforeach()
        list(APPEND below ${layer})
    endforeach()
endfunction()
