# Imported wxWidgets targets from wx-config. The include folders are marked SYSTEM so that
# -Werror applies to our code and not to the wx headers.
find_program(WX_CONFIG wx-config REQUIRED)

function(orvanta_wx_target name libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs}
                  OUTPUT_VARIABLE cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs}
                  OUTPUT_VARIABLE ldflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(cxxflags UNIX_COMMAND "${cxxflags}")
  separate_arguments(ldflags UNIX_COMMAND "${ldflags}")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  foreach(flag IN LISTS cxxflags)
    if(flag MATCHES "^-I(.*)")
      target_include_directories(${name} SYSTEM INTERFACE "${CMAKE_MATCH_1}")
    elseif(flag STREQUAL "-DwxUSE_GUI=0")
      # Set privately on the display-free targets only: a target that links both
      # libraries must not see it.
    elseif(flag MATCHES "^-D(.*)")
      target_compile_definitions(${name} INTERFACE "${CMAKE_MATCH_1}")
    else()
      target_compile_options(${name} INTERFACE "${flag}")
    endif()
  endforeach()
  target_link_libraries(${name} INTERFACE ${ldflags})
endfunction()

# The models and file formats need no display: wxBase (and wxXML) only.
orvanta_wx_target(wx::base "base,xml")
# Windows, dialogs, drawing, HTML help and reports.
orvanta_wx_target(wx::gui "std,html,xml,adv,aui")
