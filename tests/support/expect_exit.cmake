# Runs EXE (with SCRIPT or ARGS) and checks its exit code and a fragment of its stderr.
if(SCRIPT)
  execute_process(COMMAND ${EXE} --headless --data-dir ${DATA} --script ${SCRIPT}
                  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
else()
  execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
endif()
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstdout: ${out}\nstderr: ${err}")
endif()
string(FIND "${err}" "${EXPECT_ERR}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "stderr lacks '${EXPECT_ERR}':\n${err}")
endif()
