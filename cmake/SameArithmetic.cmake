# Every build computes the same show: the same IEEE single and double
# operations, each rounded once, whatever the compiler and CPU.
#  - No fused multiply-add the source does not write: gcc (on arm64 and
#    anything built for x86-64-v3 or newer) and clang (within an expression)
#    would otherwise fuse a * b + c into one instruction with one rounding.
#    Applies to everything built here, the build's own painting tools
#    included, since their pictures are part of what the show shows.
#  - No excess precision: 32-bit x86 computes on the SSE2 unit, not the x87
#    with its 80-bit registers, so a build for i386 needs a CPU with SSE2
#    (every x86 CPU since 2003). Any other target that evaluates wider than the
#    type (FLT_EVAL_METHOD other than 0) or a build with fast maths stops here.
add_compile_options(-ffp-contract=off)
if(NOT EMSCRIPTEN AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86|X86|x86_64|AMD64|amd64)$" AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_compile_options(-msse2 -mfpmath=sse)
endif()

include(CheckCXXSourceCompiles)
unset(DEMO_EXACT_ARITHMETIC CACHE)  # checked again whenever the flags may have changed
get_directory_property(DEMO_ARITHMETIC_OPTIONS COMPILE_OPTIONS)
set(CMAKE_REQUIRED_FLAGS "${DEMO_ARITHMETIC_OPTIONS}")
list(JOIN CMAKE_REQUIRED_FLAGS " " CMAKE_REQUIRED_FLAGS)
check_cxx_source_compiles([=[
#include <cfloat>
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "reals are evaluated wider than their type"
#endif
#ifdef __FAST_MATH__
#error "fast maths"
#endif
int main() { return 0; }
]=] DEMO_EXACT_ARITHMETIC)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT DEMO_EXACT_ARITHMETIC)
  message(FATAL_ERROR "This compiler and target evaluate floating point wider than its type or with "
                      "fast maths (FLT_EVAL_METHOD != 0 or __FAST_MATH__): the show's frames would "
                      "differ from every other build's. Build for a target with IEEE single and "
                      "double arithmetic (x86 with SSE2, arm64, ...) and without -ffast-math.")
endif()
