# The workbench program: its menus (where the features are wired in) as a library
# the tests can link, and the entry.
add_library(vortelix_program STATIC ${CMAKE_CURRENT_SOURCE_DIR}/workbench_menus.cpp)
target_link_libraries(vortelix_program PUBLIC vortelix_shell vortelix_exponents vortelix_generate
                      vortelix_spectrum vortelix_delay vortelix_neighbours vortelix_views vortelix_surrogate vortelix_other)

add_executable(vortelix ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(vortelix PRIVATE vortelix_program vortelix_shell platform_graphics platform_core common)
set_target_properties(vortelix PROPERTIES
  OUTPUT_NAME VORTELIX
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
