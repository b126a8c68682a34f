# Checks what a built plug-in module shows the system loader.
#   cmake -DMODULE=<file> -DFORMAT=pe|elf -DTOOL=<objdump for pe, nm for elf> [-DEXPORTS=a;b;...]
#         -P CheckModuleSymbols.cmake
# pe:  every imported DLL is a Windows system DLL (no MinGW runtime DLL has to lie beside the
#      module), and the exports are exactly EXPORTS (default: VSTPluginMain and main).
# elf: the dynamic symbols the module defines are exactly EXPORTS.

cmake_minimum_required(VERSION 3.20)

if(EXPORTS)
  set(expected_exports ${EXPORTS})
else()
  set(expected_exports VSTPluginMain main)
endif()
list(SORT expected_exports)

# Lower case: what Windows itself provides that a plug-in of ours may import.
set(system_dlls
  kernel32.dll user32.dll gdi32.dll gdiplus.dll msvcrt.dll ucrtbase.dll advapi32.dll shell32.dll
  ole32.dll oleaut32.dll comdlg32.dll comctl32.dll shlwapi.dll opengl32.dll winmm.dll uxtheme.dll
  dwmapi.dll imm32.dll version.dll ws2_32.dll bcrypt.dll msimg32.dll usp10.dll)

if(FORMAT STREQUAL "pe")
  set(arguments -p)
elseif(FORMAT STREQUAL "elf")
  set(arguments -D --defined-only)
else()
  message(FATAL_ERROR "FORMAT must be pe or elf, not '${FORMAT}'")
endif()
if(NOT EXISTS "${MODULE}")
  message(FATAL_ERROR "no module at ${MODULE}")
endif()

execute_process(COMMAND ${TOOL} ${arguments} ${MODULE}
  OUTPUT_VARIABLE dump ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed on ${MODULE}: ${errors}")
endif()
string(REPLACE "\n" ";" lines "${dump}")

set(exports)
set(failures)
if(FORMAT STREQUAL "pe")
  set(imports)
  set(in_export_names FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "DLL Name: ([^ \t]+)")
      string(TOLOWER "${CMAKE_MATCH_1}" dll)
      list(APPEND imports ${dll})
      if(NOT dll IN_LIST system_dlls AND NOT dll MATCHES "^api-ms-win-.*\\.dll$")
        list(APPEND failures "imports ${dll}, which is not a Windows system DLL")
      endif()
    elseif(line MATCHES "\\[Ordinal/Name Pointer\\] Table")
      set(in_export_names TRUE)
    elseif(in_export_names AND line MATCHES "^[ \t]*\\[ *[0-9]+\\] ([^ \t]+)")
      list(APPEND exports ${CMAKE_MATCH_1})
    elseif(in_export_names AND line MATCHES "^[ \t]*$")
      set(in_export_names FALSE)
    endif()
  endforeach()
  if(NOT imports)
    list(APPEND failures "no import table found")
  endif()
  list(JOIN imports ", " import_text)
  message(STATUS "imports: ${import_text}")
else()
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] ([^ \t@]+)")
      list(APPEND exports ${CMAKE_MATCH_1})
    endif()
  endforeach()
endif()

list(SORT exports)
list(JOIN exports ", " export_text)
message(STATUS "exports: ${export_text}")
if(NOT exports STREQUAL expected_exports)
  list(JOIN expected_exports ", " expected_text)
  list(APPEND failures "exports ${export_text}; expected exactly ${expected_text}")
endif()

if(failures)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "${MODULE}:\n  ${text}")
endif()
message(STATUS "${MODULE}: loader view as expected")
