# Concatenates the module sources, in name order, into one resource file.
file(WRITE ${OUT} "")
set(sorted ${SOURCES})
list(SORT sorted)
foreach(src IN LISTS sorted)
  file(READ ${src} text)
  file(APPEND ${OUT} "${text}")
endforeach()
