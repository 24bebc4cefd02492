# Script mode: cmake -DJSON_FILE=... -DOUT_CPP=... -P cmake/tavrin_env_generate.cmake
include(${CMAKE_CURRENT_LIST_DIR}/TavrinEnv.cmake)
tavrin_generate_env("${JSON_FILE}" "${OUT_CPP}")
