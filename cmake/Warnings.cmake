# Warnings are errors in our own code; wx headers come in as system headers and are exempt.
add_library(orvanta_warnings INTERFACE)
target_compile_options(orvanta_warnings INTERFACE -Wall -Wextra -Werror)
