# Joins the demo's catalogue pages (one file a menu page, for editing) into the issue's one
# catalog.txt: cmake -DOUT=catalog.txt -DPAGES="page1.txt;...;page6.txt" -P join_catalogue.cmake
set(text "")
foreach(page ${PAGES})
  file(READ "${page}" part)
  string(APPEND text "${part}")
endforeach()
file(WRITE "${OUT}.new" "${text}")
file(RENAME "${OUT}.new" "${OUT}")
