#!/usr/bin/env python3
"""Reads what a Windows program says of itself, from its resources:
  pe_resources.py manifest FILE        prints the embedded manifest
  pe_resources.py version FILE KEY     prints a string of its version information
Exits with status 1 when the file has no such resource or string."""
import struct
import sys

RT_VERSION = 16
RT_MANIFEST = 24


class PeFile:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        table = optional + optional_size
        for index in range(sections):
            size, rva, raw_size, raw_offset = struct.unpack_from("<8xIIII", data, table + 40 * index)
            self.sections.append((rva, max(size, raw_size), raw_offset))

    def offset(self, rva):
        for start, size, raw_offset in self.sections:
            if start <= rva < start + size:
                return raw_offset + rva - start
        raise ValueError(f"address {rva:#x} lies in no section")

    def resource(self, resource_type):
        """The data of the first resource of the type (any name, any language)."""
        if not self.resource_rva:
            return None
        root = self.offset(self.resource_rva)
        entry = self._entry(root, root, resource_type)
        while entry is not None and entry & 0x80000000:
            entry = self._entry(root, root + (entry & 0x7FFFFFFF), None)
        if entry is None:
            return None
        rva, size = struct.unpack_from("<II", self.data, root + entry)
        start = self.offset(rva)
        return self.data[start:start + size]

    def _entry(self, root, directory, wanted_id):
        named, numbered = struct.unpack_from("<12xHH", self.data, directory)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * index)
            if wanted_id is None or name == wanted_id:
                return target
        return None


def version_strings(block):
    """Every key and string of a VS_VERSIONINFO block, walked as its tree."""
    found = {}

    def walk(start, end):
        while start + 6 <= end:
            length, value_length, value_type = struct.unpack_from("<HHH", block, start)
            if length == 0:
                break
            key_end = start + 6
            while block[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            key = block[start + 6:key_end].decode("utf-16-le")
            value_start = (key_end + 2 + 3) & ~3
            if value_type == 1 and value_length:
                value = block[value_start:value_start + 2 * value_length].decode("utf-16-le")
                found[key] = value.rstrip("\0")
                children = value_start + 2 * value_length
            else:
                children = value_start + value_length
            walk((children + 3) & ~3, start + length)
            start = (start + length + 3) & ~3

    walk(0, len(block))
    return found


def main(arguments):
    if len(arguments) < 2 or arguments[0] not in ("manifest", "version"):
        print(__doc__, file=sys.stderr)
        return 2
    with open(arguments[1], "rb") as file:
        program = PeFile(file.read())
    if arguments[0] == "manifest":
        manifest = program.resource(RT_MANIFEST)
        if manifest is None:
            print(f"{arguments[1]} has no manifest", file=sys.stderr)
            return 1
        sys.stdout.write(manifest.decode("utf-8"))
        return 0
    block = program.resource(RT_VERSION)
    strings = version_strings(block) if block else {}
    if arguments[2] not in strings:
        print(f"{arguments[1]} has no version string {arguments[2]}", file=sys.stderr)
        return 1
    print(strings[arguments[2]])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
