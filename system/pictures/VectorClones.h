// Row loops that the compiler vectorises, compiled three times on x86-64:
// for AVX-512 (x86-64-v4), for AVX2 and for the baseline, the one the
// processor runs chosen when the program is loaded (under valgrind, which
// has no AVX-512, the AVX2 one). Integer loops only, so all give the same
// bytes; other targets compile the loop once, as it is.
#ifndef VEDROLUX_PICTURES_VECTORCLONES_H
#define VEDROLUX_PICTURES_VECTORCLONES_H

#if defined(__x86_64__) && defined(__ELF__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define VEDROLUX_VECTOR_CLONES \
    __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
#endif
#ifndef VEDROLUX_VECTOR_CLONES
#define VEDROLUX_VECTOR_CLONES
#endif

#endif
