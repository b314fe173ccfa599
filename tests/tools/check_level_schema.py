#!/usr/bin/python3
"""Checks level files against the level file schema.

  check_level_schema.py SCHEMA FILE...

Prints one line per file that breaks the schema (the file, the field's path and why) and exits 1
if any does, 0 when all follow it."""
import json
import sys

import jsonschema


def field_path(error):
    return ".".join(str(part) for part in error.absolute_path) or "(file)"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    with open(sys.argv[1]) as f:
        schema = json.load(f)
    validator = jsonschema.Draft202012Validator(schema)
    broken = 0
    for name in sys.argv[2:]:
        try:
            with open(name) as f:
                level = json.load(f)
        except (OSError, ValueError) as error:
            print(f"{name}: (file): {error}")
            broken += 1
            continue
        errors = sorted(validator.iter_errors(level), key=field_path)
        for error in errors:
            print(f"{name}: {field_path(error)}: {error.message}")
        broken += 1 if errors else 0
    sys.exit(1 if broken else 0)


if __name__ == "__main__":
    main()
