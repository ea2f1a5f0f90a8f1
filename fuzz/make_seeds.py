#!/usr/bin/env python3
"""Writes the seed inputs of fuzz/corpus: a few well-formed inputs per target, from
which the fuzzer mutates. Run again after a record layout changes."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    d = os.path.join(HERE, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


def text(width, value):
    return value.encode("latin-1")[:width].ljust(width, b" ")


def amount(width, value):
    return ("%.2f" % value).rjust(width).encode()


# ---- settings ----
put("gen_dat", "colour", " 7  1  0  0  0  0  12 ,27.18.128,27.15,A,A,N\r\n")
put("gen_dat", "laser", " 14  4  7 -3  5 -120  12 ,27.18.128,27.15,C,A,Y\r\n")
put("gen_dat", "loose", "7 1 0 2 5 0 12,27.18.128 , 27.15,A,A,\r\nsecond line")
put("hand_over", "colour", "1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,Y")
put("hand_over", "mono", "0,12,7,0,0,-3,5,-40,12,27.18.128,27.15,A,A,")

# ---- EMPDAT.90 ----
put("employer_count", "three", " 3 \r\n")
put("employer_count", "most", " 32767 \r\n")
put("employer_count", "negative", "-5\r\n")

# ---- printer codes ----
put("printer_codes", "condensed", "27.15")
put("printer_codes", "cancel", "27.18.128")
put("printer_codes", "full", "1.2.3.4.5.6.7.8.9.10.11")
put("printer_codes", "empty", "")

# ---- key decoder: a control byte (bit 7: the Esc delay runs out; else 1-8 bytes follow) ----
put("key_decoder", "arrows", b"\x02\x1b[A\x02\x1b[B\x07\x1b[1;5C\x1b[3~\x80")
put("key_decoder", "function", b"\x02\x1bOP\x04\x1b[15~\x05\x1b[24~a\x80")
put("key_decoder", "utf8", "\x07".encode() + "é♪←ab".encode("utf-8")[:8] + b"\x80\x00\x1b\x80")


# ---- the journal: magic, entry count, entries, FNV-1a of all before it ----
def fnv1a(data):
    h = 1469598103934665603
    for c in data:
        h ^= c
        h = (h * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def journal(entries):
    out = b"FSJ1" + struct.pack("<I", len(entries))
    for kind, name, offset, data in entries:
        out += bytes([kind, len(name)]) + name.encode()
        if kind == 1:
            out += struct.pack("<Q", offset)
        if kind != 2:
            out += struct.pack("<I", len(data)) + data
    return out + struct.pack("<Q", fnv1a(out))


put("journal", "writes", b"\x00" + journal([(1, "EPLR.90", 0, text(169, "ACME")), (3, "EMPDAT.90", 0, b" 1 \r\n")]))
put("journal", "rename", b"\x02" + journal([(2, "W2.90", 0, b""), (1, "ER1.90", 108, b"x" * 108)]))

# ---- a data directory: files separated by "#FS#", each led by its index ----
FILES = ["EMPDAT.90", "EPLR.90", "W2.90", "W2P.90", "1099M.90", "1099D.90", "1099I.90", "1099R.90",
         "1099B.90", "1099S.90", "1098.90", "ER1.90", "ER2.90", "ER3.90", "ER12.90", "FORMSMTH.JNL"]


def employer(name, er, recipients):
    r = bytearray(text(169, ""))
    r[0:30] = text(30, name)
    r[30:60] = text(30, "1 " + name + " ST")
    r[60:90] = text(30, "SPRINGFIELD IL")
    r[90:102] = text(12, "36-1234567")
    r[127:139] = amount(12, 0)
    r[139:141] = struct.pack("<h", recipients)
    r[141:150] = text(9, er)
    return bytes(r)


def recipient(last, first, form_type, form_record):
    r = bytearray(text(108, ""))
    r[0:14] = text(14, first)
    r[14:33] = text(19, last)
    r[33:63] = text(30, "2 ELM ST")
    r[63:93] = text(30, "PEORIA IL")
    r[93:104] = text(11, "123-45-6789")
    r[104:106] = struct.pack("<h", form_type)
    r[106:108] = struct.pack("<h", form_record)
    return bytes(r)


def form(length, seed):
    # Amount-looking texts all through: every field shows something.
    cell = amount(12, 1234.5 + seed)
    return (cell * (length // 12 + 1))[:length]


def directory(files):
    return b"#FS#".join(bytes([FILES.index(n)]) + data for n, data in files)


put("screens", "three_employers", directory([
    ("EMPDAT.90", b" 3 \r\n"),
    ("EPLR.90", employer("ACME", "ER1", 3) + employer("BOLT", "ER2", 1) + employer("CRANE", "ER3", 0)),
    ("ER1.90", recipient("ADAMS", "ANN", 1, 1) + recipient("BAKER", "BOB", 3, 1) + recipient("CLARK", "CY", 1, 2)),
    ("ER2.90", recipient("DAVIS", "DI", 5, 1)),
    ("W2.90", form(252, 0) + form(252, 1)),
    ("1099M.90", form(165, 2)),
    ("1099I.90", form(116, 3)),
]))
put("screens", "one_employer_many_forms", directory([
    ("EMPDAT.90", b" 1 \r\n"),
    ("EPLR.90", employer("ZED", "ER12", 9)),
    ("ER12.90", b"".join(recipient("R%d" % t, "F", t, 1) for t in range(1, 10))),
] + [(FILES[1 + t], form(n, t)) for t, n in enumerate([252, 88, 165, 151, 116, 147, 160, 153, 146], 1)]))
# Index records as a damaged disk holds them: Form Record Numbers 0, -1 and past
# the end of the Form File, Form Types 0 and 77; the keys run every print job.
put("screens", "damaged_index_records", directory([
    ("EMPDAT.90", b" 1 \r\n"),
    ("EPLR.90", employer("ACME", "ER1", 7)),
    ("ER1.90", recipient("ADAMS", "ANN", 1, 0) + recipient("BAKER", "BOB", 1, -1) + recipient("CLARK", "CY", 1, 3)
     + recipient("DAVIS", "DI", 0, 1) + recipient("EVANS", "EVE", 77, 1) + recipient("FOX", "FAY", 3, 9)
     + recipient("GRAY", "GUS", 1, 1)),
    ("W2.90", form(252, 0) + form(252, 1)),
    ("1099M.90", form(165, 2)),
]))

# Keys: a piece led by the index one past FILES; each byte an index into the
# entry's key table (screens_entry.cpp).
KEYS = ["Up", "Down", "PgUp", "PgDn", "F1", "F2", "F3", "F5", "F8", "F9", "Esc", "Enter", "Left", "Right",
        "Backspace", "Del", "Ins", "End", "S", "Y", "N", "Q", "1", "2", "3", "5", "9", "A", "z", " ", "0", ".",
        "-", "", "F4", "4", "6", "7", "8", "/"]


def keys(*names):
    return bytes([len(FILES)]) + bytes(KEYS.index(n) for n in names)


three = open(os.path.join(HERE, "corpus", "screens", "three_employers"), "rb").read()
put("screens", "search_and_delete", three + b"#FS#" + keys(
    "F5", "S", "A", "Enter", "Down", "F9", "Y", "Esc", "F9", "Y", "Q"))
put("screens", "add_a_form_and_an_employer", three + b"#FS#" + keys(
    "1", "A", "Enter", "z", "Enter", "5", "0", "F1", "Esc", "F1", "A", "Enter", "F1", "Esc", "F8", "Enter"))
put("screens", "edit_and_save", three + b"#FS#" + keys(
    "F5", "F2", "Del", "9", "Enter", "PgDn", "Backspace", "F1", "Esc", "F2", "End", "A", "F1", "Esc"))

# ---- the exchange files: a byte choosing the file and the mode, then the CSV ----
EMPLOYER_HEADER = "name,street_address,city_state_zip,federal_id,state_id,establishment_number,kind_of_payer,tax_withheld_by_third_party,control_number,second_state_id\r\n"
W2_HEADER = "employer_name,employer_federal_id,first_name,last_name,street_address,city_state_zip,id_number,control_number,box6_marker,allocated_tips,advance_eic_payment,federal_tax_withheld,wages_tips_other,social_security_tax_withheld,social_security_wages,social_security_tips,nonqualified_plans,dependent_care_benefits,fringe_benefits,box17_description,box17_amount,box18_description,box18_amount,state_tax_1,state_wages_1,state_1,local_tax_1,local_wages_1,locality_1,state_tax_2,state_wages_2,state_2,local_tax_2,local_wages_2,locality_2\r\n"


def golden(path):
    with open(os.path.join(HERE, "..", "tests", "golden", path), "rb") as f:
        return f.read()


put("csv", "quoted", b"\x00" + b'a,"b ""c""",d\r\n"line\r\nbreak",,e\r\n\r\nlast')
put("csv", "bom_and_lf", b"\x35" + b"\xef\xbb\xbfname,city\nACME,\"X, Y\"\n")
put("csv", "cr_across_pieces", b"\xff" + b"1,2\r\n3,4\r\n\"5\r\n\",6\r")

# The disk of the import target holds ACME, 12-3456789, with the W-2 of ANN ADAMS.
put("csv_import", "employers_new", b"\x00" + (EMPLOYER_HEADER + "BETA,,,98-7654321,,,,0.00,,\r\n").encode())
put("csv_import", "employers_update", b"\x10" + (EMPLOYER_HEADER + "ACME,1 MAIN ST,,12-3456789,,,,12.50,77,\r\n").encode())
put("csv_import", "w2_update", b"\x11" + (W2_HEADER + "ACME,12-3456789,ANN,ADAMS,,,123-45-6789,,X,"
                                           + ",".join(["1.00"] * 10) + ",,0.00,,0.00" + ",0.00,0.00,,0.00,0.00," * 2
                                           + "\r\n").encode())
put("csv_import", "int_some_columns", b"\x45" + b"employer_name,employer_federal_id,first_name,last_name,id_number\r\n"
    b"ACME,12-3456789,BOB,BAKER,987-65-4321\r\nACME,12-3456789,\"CY, JR\",CLARK,\r\n")
put("csv_import", "w2_add_partial", b"\x21" + b"employer_name,employer_federal_id,last_name,id_number,wages_tips_other\r\n"
    b"ACME,12-3456789,ADAMS,,1234.56\r\nNOBODY,,X,,1\r\n")

# ---- printer streams: the piece sizes, the Form Feed Code, the switches; then bytes ----
put("printer_stream", "w2_dot_matrix", b"\x2a\x0c\x00" + golden("print/w2_five_dot_matrix.txt"))
put("printer_stream", "w2_laser", b"\x93\x0c\x02" + golden("print/w2_five_laser.txt"))
put("printer_stream", "test_pattern_laser", b"\x07\x0c\x00" + golden("test_pattern/laser.txt"))
put("printer_stream", "condensed_si", b"\x55\x0b\x01" + b"\x0fCONDENSED\x12NORMAL\r\n\x0bX\x1b&l66P\x1b*p-40Y"
    b"\x1b&a+2R\x1b*b3WABC\x1b&l60fE\x0c")
