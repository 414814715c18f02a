# The package as a user gets it: install into a scratch prefix, validate the desktop entry and the
# AppStream metadata, and start the installed game headless to see that it reads its own data from
# share/doll-atelier (a tip that only the installed copy carries must show on the loading screen).
#   cmake -DBUILD_DIR=... -DSCRATCH=... -P InstallCheck.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${SCRATCH}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
set(share ${SCRATCH}/prefix/share)
foreach(f applications/dev.dollatelier.game.desktop metainfo/dev.dollatelier.game.metainfo.xml
          icons/hicolor/256x256/apps/dev.dollatelier.game.png icons/hicolor/scalable/apps/dev.dollatelier.game.svg
          doll-atelier/art/sprites.json doll-atelier/data/remote_config.json doll-atelier/sound/click.wav)
  if(NOT EXISTS ${share}/${f})
    message(FATAL_ERROR "not installed: share/${f}")
  endif()
endforeach()
if(NOT EXISTS ${SCRATCH}/prefix/bin/doll-atelier)
  message(FATAL_ERROR "not installed: bin/doll-atelier")
endif()

find_program(DFV desktop-file-validate)
find_program(ASCLI appstreamcli)
if(NOT DFV OR NOT ASCLI)
  message(FATAL_ERROR "desktop-file-validate and appstreamcli are needed (scripts/setup installs them)")
endif()
execute_process(COMMAND ${DFV} ${share}/applications/dev.dollatelier.game.desktop RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate found problems")
endif()
execute_process(COMMAND ${ASCLI} validate --no-net ${share}/metainfo/dev.dollatelier.game.metainfo.xml
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate found problems")
endif()

file(WRITE ${share}/doll-atelier/data/tips.txt "这是安装好的游戏")
file(WRITE ${SCRATCH}/script.txt "wait 6\nexpect //txtTip text 提示: 这是安装好的游戏\n")
execute_process(COMMAND ${SCRATCH}/prefix/bin/doll-atelier --headless --ads open_fill=0,inter_fill=0
                        --data-dir ${SCRATCH}/data --script ${SCRATCH}/script.txt
                WORKING_DIRECTORY ${SCRATCH} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game did not run from its own data (status ${rc}): ${err}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
