#!/usr/bin/env python3
"""No function over 80 lines: reads C++ sources and names every function definition longer
than the limit, from the first line of its declarator to its closing brace. Lambdas and
local classes count as lines of the function that holds them. Exit status 1 when any is
found. Usage: check_function_size.py [--limit N] FILE-OR-DIRECTORY...
"""
import os
import re
import sys

CONTROL = {"if", "for", "while", "switch", "catch", "do", "else", "try", "return"}
NOT_A_FUNCTION = re.compile(r"^(template\s*<.*>\s*)?(namespace|class|struct|union|enum)\b|"
                            r"^extern\s+\"C\"$|=$|=\s*\w*$")


def blank_out(text):
    """The text with comments, string and character literals turned into blanks, so that
    their braces and semicolons do not count; line breaks stay where they are."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not text[i - 1].isalnum()):
            open_paren = text.find("(", i)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end + len(delimiter) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum() and text[i + 1:i + 2].isalnum():
                out.append(" ")  # a digit separator, as in 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(" " * (j + 1 - i))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def is_function_header(header):
    header = " ".join(header.split())
    if not header or NOT_A_FUNCTION.search(header):
        return False
    first = re.match(r"[A-Za-z_]\w*", header)
    if first and first.group(0) in CONTROL:
        return False
    # The parameter list, then qualifiers, a trailing return type or a member initializer
    # list.
    return re.search(r"\)\s*(const|noexcept|override|final|mutable|->\s*[\w:<>&*, ]+|\s)*$",
                     header) is not None or re.search(r"\)\s*:\s*.*[\w)}]$", header) is not None


def long_functions(path, limit):
    with open(path, encoding="utf-8", errors="replace") as source:
        text = blank_out(source.read())
    found = []
    stack = []  # per open brace: the first line of the function it opens, or None
    header_start = 0
    in_function = 0
    for i, c in enumerate(text):
        if c == "{":
            header = text[header_start:i]
            start = None
            if in_function == 0 and is_function_header(header):
                offset = len(header) - len(header.lstrip())
                start = text.count("\n", 0, header_start + offset) + 1
                in_function += 1
            elif in_function:
                in_function += 1
            stack.append((start, header.strip()))
            header_start = i + 1
        elif c == "}":
            if stack:
                start, header = stack.pop()
                if in_function:
                    in_function -= 1
                if start is not None:
                    end = text.count("\n", 0, i) + 1
                    lines = end - start + 1
                    if lines > limit:
                        name = re.search(r"([~\w:]+)\s*\([^()]*(\([^()]*\)[^()]*)*\)[^()]*$",
                                         " ".join(header.split()))
                        found.append((start, name.group(1) if name else header[:40], lines))
            header_start = i + 1
        elif c == ";":
            header_start = i + 1
    return found


def sources(arguments):
    for argument in arguments:
        if os.path.isdir(argument):
            for root, _, files in sorted(os.walk(argument)):
                for name in sorted(files):
                    if name.endswith((".cpp", ".h")):
                        yield os.path.join(root, name)
        else:
            yield argument


def main(argv):
    limit = 80
    if len(argv) > 1 and argv[0] == "--limit":
        limit, argv = int(argv[1]), argv[2:]
    count = 0
    for path in sources(argv):
        for line, name, lines in long_functions(path, limit):
            print(f"{path}:{line}: {name} is {lines} lines, over {limit}")
            count += 1
    if count:
        print(f"function size: {count} functions over {limit} lines")
        return 1
    print(f"function size: none over {limit} lines")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
