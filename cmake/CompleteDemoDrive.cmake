# Gives a copy of the demo drive what the repository cannot hold, the same as `scripts/run.sh`
# gives its copy: the tide port files under the names the tide reader looks for (they are kept
# under names of their own), and the sand-wave drawing (about 70 MB, written by
# make_demo_sand_waves.py when Python 3 is there). Set by the caller: SUITE_DEMO_DRIVE (the
# copy) and SUITE_DEMO_SOURCE (the repository's data/demo).

file(GLOB suite_ports "${SUITE_DEMO_DRIVE}/MyData/Tides/PORTS[0-9][0-9].DAT")
foreach(ports ${suite_ports})
  get_filename_component(name "${ports}" NAME)
  string(REGEX REPLACE "^PORTS" "Part3" name "${name}")
  message(STATUS "Installing: ${SUITE_DEMO_DRIVE}/MyData/Tides/${name}")
  # The run command's copy has links by these names: copied through one, the file would be
  # copied onto itself and lost.
  file(REMOVE "${SUITE_DEMO_DRIVE}/MyData/Tides/${name}")
  file(COPY_FILE "${ports}" "${SUITE_DEMO_DRIVE}/MyData/Tides/${name}")
endforeach()

find_program(suite_python NAMES python3)
if(suite_python)
  execute_process(COMMAND "${suite_python}" "${SUITE_DEMO_SOURCE}/make_demo_sand_waves.py" "${SUITE_DEMO_DRIVE}"
                  RESULT_VARIABLE suite_written OUTPUT_QUIET)
endif()
if(suite_python AND suite_written EQUAL 0)
  message(STATUS "Installing: ${SUITE_DEMO_DRIVE}/MyData/Drawings/Demo Sand Waves.dxf")
else()
  message(STATUS "The demo's sand-wave drawing could not be written (it needs Python 3); the demo goes without it.")
endif()
