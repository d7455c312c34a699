/* libmpg123's configuration in the web build, in place of the one its configure script
   writes: the portable floating-point decoder for MPEG layer 3, gapless, reading through
   file descriptors; no layers 1 and 2, no stream metadata, no output formats but 16-bit. */
#ifndef ZEPHYRION_MPG123_CONFIG_H
#define ZEPHYRION_MPG123_CONFIG_H

#define OPT_GENERIC 1
#define REAL_IS_FLOAT 1
#define IEEE_FLOAT 1
#define ACCURATE_ROUNDING 1
#define GAPLESS 1
#define FRAME_INDEX 1
#define INDEX_SIZE 1000
#define USE_NEW_HUFFTABLE 1

#define NO_LAYER1 1
#define NO_LAYER2 1
#define NO_ICY 1
#define NO_8BIT 1
#define NO_32BIT 1
#define NO_REAL 1
#define NO_EQUALIZER 1
#define NO_FEEDER 1
#define NO_MOREINFO 1

/* off_t has 64 bits in the web build whatever _FILE_OFFSET_BITS says. */
#define BUILD_NO_LARGENAME 1
#define LFS_ALIAS_BITS 64
#define lfs_alias_t off_t
#define SIZEOF_LONG 4
#define SIZEOF_OFF_T 8
#define SIZEOF_SIZE_T 4
#define SIZEOF_SSIZE_T 4
#define SIZEOF_INT32_T 4

#define HAVE_DIRENT_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_LIMITS_H 1
#define HAVE_LOCALE_H 1
#define HAVE_SIGNAL_H 1
#define HAVE_STDINT_H 1
#define HAVE_STDIO_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRERROR 1
#define HAVE_STRINGS_H 1
#define HAVE_STRING_H 1
#define HAVE_SYS_STAT_H 1
#define HAVE_SYS_TIME_H 1
#define HAVE_SYS_TYPES_H 1
#define HAVE_UNISTD_H 1
#define HAVE_ATOLL 1
#define STDC_HEADERS 1

#endif
