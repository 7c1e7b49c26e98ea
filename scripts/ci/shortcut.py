#!/usr/bin/python3
"""Reads a Windows shortcut (.lnk, the Shell Link format) the way Explorer follows it.

Usage: shortcut.py FILE.lnk
Prints three lines: the target's path, the folder it starts in and its arguments (each empty when
the shortcut holds none), in Windows' spelling. Exits 1 on a file that is no shortcut.
"""
import struct
import sys

HAS_ID_LIST = 0x1
HAS_LINK_INFO = 0x2
HAS_NAME = 0x4
HAS_RELATIVE_PATH = 0x8
HAS_WORKING_DIR = 0x10
HAS_ARGUMENTS = 0x20
IS_UNICODE = 0x80
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")


def c_string(data, offset, wide):
    if wide:
        end = offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    end = data.index(b"\0", offset)
    # The system's ANSI code page; a German or English Windows has this one.
    return data[offset:end].decode("cp1252")


def read(data):
    if len(data) < 0x4C or struct.unpack_from("<I", data, 0)[0] != 0x4C or data[4:20] != LINK_CLSID:
        raise ValueError("not a shell link")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    offset = 0x4C
    if flags & HAS_ID_LIST:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    target = ""
    if flags & HAS_LINK_INFO:
        info = offset
        size, header, info_flags = struct.unpack_from("<III", data, info)
        base_offset = struct.unpack_from("<I", data, info + 16)[0]
        suffix_offset = struct.unpack_from("<I", data, info + 24)[0]
        if info_flags & 0x1:  # VolumeIDAndLocalBasePath
            if header >= 0x24:
                base_unicode = struct.unpack_from("<I", data, info + 28)[0]
                suffix_unicode = struct.unpack_from("<I", data, info + 32)[0]
                target = (c_string(data, info + base_unicode, True) +
                          c_string(data, info + suffix_unicode, True))
            else:
                target = c_string(data, info + base_offset, False) + c_string(
                    data, info + suffix_offset, False)
        offset += size
    wide = bool(flags & IS_UNICODE)
    strings = {}
    for flag in (HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR, HAS_ARGUMENTS):
        if flags & flag:
            count = struct.unpack_from("<H", data, offset)[0]
            offset += 2
            width = 2 if wide else 1
            raw = data[offset:offset + count * width]
            strings[flag] = raw.decode("utf-16-le") if wide else raw.decode("cp1252")
            offset += count * width
    return target, strings.get(HAS_WORKING_DIR, ""), strings.get(HAS_ARGUMENTS, "")


def main(argv):
    with open(argv[1], "rb") as f:
        data = f.read()
    try:
        target, folder, arguments = read(data)
    except (ValueError, struct.error, IndexError, UnicodeDecodeError) as error:
        print(f"shortcut: {argv[1]}: {error}", file=sys.stderr)
        return 1
    if not target:
        print(f"shortcut: {argv[1]} names no target path", file=sys.stderr)
        return 1
    print(target)
    print(folder)
    print(arguments)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
