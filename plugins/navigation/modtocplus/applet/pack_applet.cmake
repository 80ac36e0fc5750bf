# Compiles the contents applet and packs it twice: qr.zip, the archive
# browsers load the classes from, and qr.cab, the cabinet a browser that
# reads an applet's cabbase loads them from. Both hold the classes and the
# tree's pictures, flat, as the page's code "QRToc.class" finds them.
#   cmake -DJAVAC=... -DJAR=... -DGCAB=... -DSOURCES=a.java;b.java
#         -DPICTURES=a.gif;b.gif -DWORK=<folder> -DZIP=<qr.zip> -DCAB=<qr.cab>
#         -P pack_applet.cmake
set(classes ${WORK}/classes)
file(REMOVE_RECURSE ${classes})
file(MAKE_DIRECTORY ${classes})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
endfunction()

# Java 8: the last Java whose browser plug-in ran applets.
run("Compiling the contents applet" ${JAVAC} --release 8 -Xlint:all -Werror -encoding UTF-8 -d ${classes}
    ${SOURCES})
foreach(picture ${PICTURES})
  file(COPY ${picture} DESTINATION ${classes})
endforeach()
file(GLOB packed RELATIVE ${classes} ${classes}/*)
list(SORT packed)

get_filename_component(zip_folder ${ZIP} DIRECTORY)
file(MAKE_DIRECTORY ${zip_folder})
# Written beside and renamed, so a failed run leaves no half archive.
run("Packing ${ZIP}" ${JAR} cf ${ZIP}.part -C ${classes} .)
file(RENAME ${ZIP}.part ${ZIP})

get_filename_component(cab_folder ${CAB} DIRECTORY)
file(MAKE_DIRECTORY ${cab_folder})
set(inputs "")
foreach(file ${packed})
  list(APPEND inputs ${classes}/${file})
endforeach()
run("Packing ${CAB}" ${GCAB} --create --nopath --zip ${CAB}.part ${inputs})
file(RENAME ${CAB}.part ${CAB})
