# Every test has a time limit, so that a hang fails soon and names itself instead of holding the
# run for CTest's 1500 s. Each group's limit is a few times its slowest test, measured in a plain
# build running three tests at a time on a busy 8-core machine (in brackets; on a machine loaded
# far beyond its cores the report commands took up to 100 s); a sanitizer build runs several
# times slower and gets five times the limits.
set(ORVANTA_TIMEOUT_SCALE 1)
if(ORVANTA_SANITIZE)
  set(ORVANTA_TIMEOUT_SCALE 5)
endif()
function(orvanta_timeout out seconds)
  math(EXPR scaled "${seconds} * ${ORVANTA_TIMEOUT_SCALE}")
  set(${out} ${scaled} PARENT_SCOPE)
endfunction()
orvanta_timeout(ORVANTA_TIMEOUT_CORE 30)            # (4 s)
orvanta_timeout(ORVANTA_TIMEOUT_MAPS 30)            # (3 s)
orvanta_timeout(ORVANTA_TIMEOUT_REPORTS 30)         # (3 s)
orvanta_timeout(ORVANTA_TIMEOUT_GUI 200)            # (40 s: the report commands)
orvanta_timeout(ORVANTA_TIMEOUT_GUI_KEYS 30)        # (3 s)
orvanta_timeout(ORVANTA_TIMEOUT_STARTUP 120)        # (6 s; it waits up to 63 s itself)
orvanta_timeout(ORVANTA_TIMEOUT_FUZZ_REPLAY 30)     # (1 s)
orvanta_timeout(ORVANTA_TIMEOUT_BENCH_SMOKE 30)     # (7 s)
orvanta_timeout(ORVANTA_TIMEOUT_GUI_BENCH_SMOKE 300) # (37 s)
