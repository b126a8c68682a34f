# Renders the same programs through the Linux module (natively) and the Windows DLL (under wine)
# and compares every sample's bytes (the two harnesses write their WAV headers with different
# libraries, so the files themselves differ): the engine's math is our own, so both must agree.
#   cmake -DNATIVE_HOST=<vst2host> -DNATIVE_MODULE=<VardelQ5870.so> -DNATIVE_BASSLINE=<bassline>
#         -DNATIVE_WAVCOMPARE=<wavcompare>
#         -DWINDOWS_HOST=<vst2host.exe> -DWINDOWS_MODULE=<VardelQ5870.dll> -DEMULATOR=<wine>
#         -DWORK_DIR=<dir> -P CrossPlatformRender.cmake

cmake_minimum_required(VERSION 3.20)

foreach(file NATIVE_HOST NATIVE_MODULE NATIVE_BASSLINE NATIVE_WAVCOMPARE)
  if(NOT EXISTS "${${file}}")
    message("SKIPPED: native build not found (${${file}}); build the native configuration first")
    return()
  endif()
endforeach()

file(MAKE_DIRECTORY "${WORK_DIR}")
set(input "${WORK_DIR}/bass.wav")
execute_process(COMMAND "${NATIVE_BASSLINE}" "${input}" 48000 3 2 RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "bassline failed: ${result}")
endif()

# program | precision | block | rate
set(runs
  "0|64|512|48000" "1|64|512|48000" "2|64|512|48000" "3|64|512|48000" "4|64|512|48000"
  "5|64|512|48000" "6|64|512|48000" "7|64|512|48000" "3|32|300|44100" "6|64|64|96000" "1|64|1000|22050")
foreach(run IN LISTS runs)
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 program)
  list(GET fields 1 precision)
  list(GET fields 2 block)
  list(GET fields 3 rate)
  set(name "p${program}-${precision}-${block}-${rate}")
  set(options --program ${program} --precision ${precision} --block ${block} --rate ${rate} --format f64)
  execute_process(COMMAND "${NATIVE_HOST}" render "${NATIVE_MODULE}" "${input}" "${WORK_DIR}/${name}-linux.wav"
                          ${options} RESULT_VARIABLE linux_result OUTPUT_QUIET)
  execute_process(COMMAND ${EMULATOR} "${WINDOWS_HOST}" render "${WINDOWS_MODULE}" "${input}"
                          "${WORK_DIR}/${name}-windows.wav" ${options} RESULT_VARIABLE windows_result OUTPUT_QUIET)
  if(NOT linux_result EQUAL 0 OR NOT windows_result EQUAL 0)
    message(FATAL_ERROR "${name}: render failed (Linux ${linux_result}, Windows ${windows_result})")
  endif()
  execute_process(COMMAND "${NATIVE_WAVCOMPARE}" "${WORK_DIR}/${name}-linux.wav" "${WORK_DIR}/${name}-windows.wav"
                  RESULT_VARIABLE differ OUTPUT_VARIABLE verdict)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${name}: the Linux and Windows renders differ: ${verdict}")
  endif()
  message("${name}: identical")
endforeach()
