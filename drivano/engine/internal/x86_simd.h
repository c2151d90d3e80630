// The x86 vector intrinsics, where the processor family has them: the engine's
// vector routines are compiled when DRIVANO_HAVE_X86_SIMD is 1 and chosen at run
// time by what the processor supports.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
// GCC 12 takes the deliberately undefined start value of some AVX-512 intrinsics
// for an uninitialised variable.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#define DRIVANO_HAVE_X86_SIMD 1
#endif
