# Copies SRC to DST only when DST does not exist yet (a player's file is data).
if(NOT EXISTS "${DST}")
    configure_file("${SRC}" "${DST}" COPYONLY)
endif()
