#!/usr/bin/env python3
"""Writes the example borings as code page 932 text with CR LF line ends:

  borings/12345678.001  a river embankment boring of 15 m: sections A, C, D, X and Z
  borings/12345678.002  a road boring of 25 m through loam, gravel and mudstone: A, B, C, D, X and Z
  borings/12345678.003  a boring with laboratory tests: sections A, C to H, X and Z
  borings/12345678.004  the same without section X (its section D reads the X1.txt left before)
                        and without a position
  damaged/12345678.009  a hand-edited file with the mistakes that check finds

Run from the repository root: python3 examples/scripts/write_examples.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent


def q(*fields):
    return ",".join('"' + f + '"' for f in fields)


def header_line(kind, count):
    # The count stands at characters 26 to 28 of the line and is also its fourth field.
    line = q(kind, "12345678901", "1234") + "," + str(count).rjust(3)
    assert line[25:28] == str(count).rjust(3)
    return line


def title(identifier, survey, name, latitude, longitude, elevation, depth, company):
    """Five A records. Numeric fields hold numbers; the angles are DDMMSSs and DDDMMSSs."""
    return [
        q("A", identifier, "1"),
        q("A", "1", "2", survey),
        q("A", "1", "3", name, elevation, "0.00", "1", "2024051234"),
        q("A", "1", "4", latitude, longitude, elevation, "13101", "東京都千代田区", "90", "0", "20", depth, "2.35", "", ""),
        q("A", "1", "5", "1", "12", "123", "45", "10", "20", "2024", "6", company),
    ]


def rows(kind, count_line, values):
    """A header and its rows, each row after its letter and two fields."""
    lines = [q(kind, "1", "1", *count_line)]
    for i, row in enumerate(values, start=1):
        lines.append(q(kind, "1", str(i), *row))
    return lines


def section_c(tests):
    return rows("C", [str(len(tests))], tests)


def section_d(samples):
    return rows("D", [str(len(samples))], samples)


def section_x(layers):
    return [header_line("X", len(layers))] + [q("X", "1", str(i), *row) for i, row in enumerate(layers, 1)]


def section_z(notes):
    return [header_line("Z", len(notes))] + [q("Z", "1", str(i), *row) for i, row in enumerate(notes, 1)]


def spt(depths_and_blows):
    """Tests of 30 cm; a count of 50 stops the test at the penetration given."""
    return [[f"{depth:.2f}", str(blows), str(penetration)] for depth, blows, penetration in depths_and_blows]


# sample, upper, lower, 4-7, 8-11, 12, 13, 14, 15, 16 condition, 17, 18, 19, 20, 21, 22, 23
def sample(number, upper, lower, density, water, condition, strength, permeability):
    return [number, upper, lower, density, "2.68", water, "1.12", "2.5", "38.4", "52.6", "", "28.3", "14.1",
            "", "1.5", condition, strength, "", "", "", "", permeability, ""]


RIVER = title("12345678001", "○○川護岸改修に伴う地質調査", "No.1", "3541234", "13945078", "5.32", "15.00",
              "株式会社　地盤調査")
RIVER_SECTIONS = [
    section_c(spt([(1.15, 3, 30), (2.15, 2, 30), (3.15, 4, 30), (4.15, 12, 30), (5.15, 15, 30), (6.15, 18, 30),
                   (7.15, 31, 30), (8.15, 50, 27), (9.15, 42, 30), (10.15, 4, 30), (11.15, 5, 30), (12.15, 6, 30),
                   (13.15, 7, 30), (14.15, 8, 30)])),
    section_d([sample("1", "10.00", "10.80", "1.62", "58.3", "1", "42.5", "3.2E-8"),
               sample("2", "12.50", "13.30", "1.65", "52.1", "2", "48.0", "2.1E-8")]),
    section_x([["1.10", "盛土", "褐"], ["3.40", "砂質シルト", "暗灰"], ["6.80", "細砂", "灰～暗灰"],
               ["9.50", "礫混じり砂", "灰褐"], ["15.00", "粘土", "青灰"]]),
    section_z([["1.10", "表層部は盛土。礫・コンクリート片を混入する。"],
               ["3.40", "含水比高く、指圧で容易に変形する。"],
               ["6.80", "細砂。粒径均一、雲母片を含む。"],
               ["9.50", "φ5～20mm の亜円礫を 20% 程度混入する。"],
               ["15.00", "粘性高く均質。貝殻片を散在する。GL-15.00m で掘止め。孔内水位 GL-2.35m（掘進終了後）。"]]),
]

ROAD = title("12345678002", "県道改良工事に伴う地質調査業務", "No.2", "3541182", "13945215", "12.80", "25.00",
             "東日本地質株式会社")
ROAD_SECTIONS = [
    # Section B is read and replaced by section X, as the conversion does.
    rows("B", ["3"], [["3.20", "", "ローム", "", "褐"], ["9.80", "", "シルト", "", "暗灰"], ["25.00", "", "泥岩", "", "灰"]]),
    section_c(spt([(1.15, 3, 30), (2.15, 4, 30), (3.15, 2, 30), (4.15, 3, 30), (5.15, 4, 30), (6.15, 6, 30),
                   (7.15, 8, 30), (8.15, 9, 30), (9.15, 11, 30), (10.15, 28, 30), (11.15, 36, 30), (12.15, 50, 22),
                   (13.15, 45, 30), (14.15, 50, 18), (15.15, 50, 15), (16.15, 50, 9), (17.15, 50, 6), (18.15, 50, 5),
                   (19.15, 50, 5), (20.15, 50, 4), (21.15, 50, 4), (22.15, 50, 3), (23.15, 50, 3), (24.15, 50, 3)])),
    section_d([sample("1", "6.00", "6.80", "1.70", "45.2", "3", "65.1", "8.5E-7")]),
    section_x([["0.60", "表土", "暗褐"], ["3.20", "ローム", "褐"], ["5.90", "凝灰質粘土", "灰白"],
               ["9.80", "シルト", "暗灰"], ["16.40", "砂礫", "灰～褐"], ["25.00", "泥岩", "暗灰"]]),
    section_z([["0.60", "表土。植物根を混入する。"],
               ["3.20", "関東ローム。上部はやや乾燥し、下部ほど含水比が高い。"],
               ["5.90", "凝灰質で粘性中位。軽石片を点在する。"],
               ["9.80", "均質なシルト。下部に薄い砂層を挟む。"],
               ["16.40", "φ2～50mm の円礫主体。マトリックスは粗砂。"],
               ["25.00", "新鮮で硬質な泥岩。コア形状は棒状。GL-25.00m で掘止め。"]]),
]

LAB = title("12345678003", "県道拡幅工事に伴う地質調査", "No.3", "3540123", "13945067", "8.75", "9.00",
            "株式会社　サンプル地質")
LAB_NO_POSITION = title("12345678004", "県道拡幅工事に伴う地質調査", "No.4", "", "", "8.40", "9.00",
                        "株式会社　サンプル地質")

SECTION_C = section_c(spt([(1.15, 3, 30), (2.15, 12, 30), (3.15, 50, 18)]))

SECTION_D = [
    q("D", "1", "1", "3"),
    q("D", "1", "1", "1", "1.50", "2.30", "1.85", "2.65", "35.2", "0.98", "2.5", "40.1", "55.3", "2.1", "45.0",
      "20.3", "1.0", "1", "1", "12.5", "30", "15", "0.15", "-", "1.5E-5", "2.0Ｅ-3"),
    q("D", "1", "2", "2", "4.00", "4.80", "1.72", "2.70", "48.6", "1.35", "", "62.0", "80.4", "", "", "30.0",
      "0.8", "2", "2", "25.0", "25", "", "", "0.3", "3.2ｅ-4", "1.23456789E2"),
    q("D", "1", "3", "3", "7.50", "8.30", "1.90", "2.68", "22.1", "0.65", "5.0", "", "", "", "18.5", "",
      "2.2", "", "3", "", "", "", "", "", "", "1e2E1"),
]
SECTION_E = rows("E", ["2", "1"], [["2.50", "10", "20", "30"], ["5.50", "12.5", "", "-"]])
SECTION_F = rows("F", ["2", "8"], [["1.00", "2.50", "2.5E-3"], ["3.00", "4.20", "1.5Ｅ-4"]])
SECTION_G = rows("G", ["2"], [["0.00", "1.00", "5"], ["1.00", "2.00", "6"]])
SECTION_H = rows("H", ["2"], [["1.0", "3.00", "7"], ["3.00", "4.50", "2.5E-3"]])
SECTION_X = section_x([["1.20", "表土", "褐色"], ["2.50", "砂", "灰色"], ["5.00", "砂", "暗灰色"], ["9.00", "粘土", "青灰色"]])
# Longer than the 255 bytes of one X12.txt line: it is written on two lines.
LONG_REMARK = ("孔内水位は掘進中 GL-1.85m、掘進終了後 GL-2.10m、翌朝 GL-2.05m で確認した。"
               "降雨の影響を受けやすく、地下水位は河川水位と連動して変動する可能性がある。"
               "砂層は細粒分が少なく均質で、地震時の液状化について別途検討が必要である。"
               "試料 T-2 は乱れが少なく、室内試験に供した。")
SECTION_Z = section_z([["1.20", "表土は耕作土"], ["5.00", LONG_REMARK], ["9.00", "GL-9.00m で掘止め"]])
LAB_SECTIONS = [SECTION_C, SECTION_D, SECTION_E, SECTION_F, SECTION_G, SECTION_H]

# A hand-edited file: an address in a numeric title field, a depth with its unit, a blow count
# that is no number, a test split over two lines and a header that counts fewer layers than follow.
DAMAGED = [
    q("A", "12345678009", "1"),
    q("A", "1", "2", "○○地区造成工事に伴う地質調査"),
    q("A", "1", "3", "No.9", "千代田区", "0.00", "1", "2024051234"),
    q("A", "1", "4", "3541300", "13945300", "6.10", "13101", "東京都千代田区", "90", "0", "20", "8.00", "2.35", "", ""),
    q("A", "1", "5", "1", "12", "123", "45", "10", "20", "2024", "6", "株式会社　地盤調査"),
    q("C", "1", "1", "3"),
    q("C", "1", "1", "1.15", "4", "30"),
    q("C", "1", "2", "2.15m", "ｘ", "30"),
    q("C", "1", "3", "3.15", "6"),
    '"30"',
    header_line("X", 2),
    q("X", "1", "1", "3.50", "シルト", "暗灰"),
    q("X", "1", "2", "6.00", "砂", "灰"),
    q("X", "1", "3", "8.00", "粘土", "青灰"),
]


def write(relative, lines):
    data = "".join(line + "\r\n" for line in lines).encode("cp932")
    path = ROOT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def join(*parts):
    return [line for part in parts for line in part]


write("borings/12345678.001", join(RIVER, *RIVER_SECTIONS))
write("borings/12345678.002", join(ROAD, *ROAD_SECTIONS))
write("borings/12345678.003", join(LAB, *LAB_SECTIONS, SECTION_X, SECTION_Z))
write("borings/12345678.004", join(LAB_NO_POSITION, *LAB_SECTIONS, SECTION_Z))
write("damaged/12345678.009", DAMAGED)
