// Bionic's <sys/cdefs.h> macros that the NDK's headers use, for checking the
// Android sources against Debian's copies of those headers on glibc.
#pragma once
#define __ANDROID_API__ 24
#ifndef __INTRODUCED_IN
#define __INTRODUCED_IN(api)
#endif
#ifndef __RENAME_IF_FILE_OFFSET64
#define __RENAME_IF_FILE_OFFSET64(func)
#endif
#ifndef __ANDROID_API_FUTURE__
#define __ANDROID_API_FUTURE__ 10000
#endif
