# Concatenates the module sources, in name order, into one resource file; each
# source ends with a line break so that no two lines join.
file(WRITE ${OUT} "")
string(REPLACE "|" ";" sorted "${SOURCES}")
list(SORT sorted)
foreach(src IN LISTS sorted)
  file(READ ${src} text)
  file(APPEND ${OUT} "${text}\n")
endforeach()
