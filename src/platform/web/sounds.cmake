# The sounds go beside the page rather than into its package, which the first frame waits
# for (the music alone is two thirds of the content): the page fetches them after its first
# frame, by the names in sounds/index.json.
#   cmake -DCONTENT=<content folder> -DSITE=<site folder> -P sounds.cmake
file(GLOB sounds RELATIVE ${CONTENT}/sounds ${CONTENT}/sounds/*.wav)
file(REMOVE_RECURSE ${SITE}/sounds)
file(MAKE_DIRECTORY ${SITE}/sounds)
set(names "")
foreach(s ${sounds})
  file(COPY ${CONTENT}/sounds/${s} DESTINATION ${SITE}/sounds)
  list(APPEND names "\"${s}\"")
endforeach()
list(JOIN names ", " joined)
file(WRITE ${SITE}/sounds/index.json "[${joined}]\n")
