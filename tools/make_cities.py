#!/usr/bin/python3
"""Writes resources/majorcities.txt, the city list of the city picker, in the program's map-list
text format from the GeoNames city table (major_cities.csv: name, country, latitude_deg,
longitude_deg, altitude_m).

Usage: /usr/bin/python3 tools/make_cities.py [CSV [OUTPUT]]
CSV defaults to /work/shared/data/cities/major_cities.csv, OUTPUT to resources/majorcities.txt
beside this folder. Each city becomes one point line, latitude, longitude, altitude in metres and
the label "City, Country" in double quotes; the picker splits the label at its last comma, so a
country must hold no comma. Coordinates keep the table's digits. Rows stay in the table's order.
"""
import csv
import math
import os
import sys

HEADER = ["name", "country", "latitude_deg", "longitude_deg", "altitude_m"]

COMMENT = [
    "Major cities: every place of at least 300,000 inhabitants and every national capital.",
    "Data: GeoNames (geonames.org), licensed under CC BY 4.0,",
    "https://creativecommons.org/licenses/by/4.0/ (selected and reduced to name, country,",
    "position and altitude). Made by tools/make_cities.py.",
    "Lines: latitude, longitude, altitude (m), \"City, Country\".",
]


def quote(text):
    return '"' + text.replace('"', '""') + '"'


def city_lines(csv_path):
    with open(csv_path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    if not rows or rows[0] != HEADER:
        sys.exit(f"{csv_path}: expected the header {','.join(HEADER)}")
    lines = []
    for number, row in enumerate(rows[1:], start=2):
        if len(row) != len(HEADER):
            sys.exit(f"{csv_path}:{number}: {len(row)} fields")
        name, country, lat, lon, alt = (field.strip() for field in row)
        if not name or not country or "," in country:
            sys.exit(f"{csv_path}:{number}: the label needs a city and a country without comma")
        lat_value, lon_value, alt_value = float(lat), float(lon), float(alt)
        if not (abs(lat_value) <= 90 and abs(lon_value) <= 180 and math.isfinite(alt_value)):
            sys.exit(f"{csv_path}:{number}: coordinates out of range")
        altitude = str(int(alt_value)) if alt_value == int(alt_value) else alt
        lines.append(f"{lat},{lon},{altitude},{quote(name + ', ' + country)}")
    return lines


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    csv_path = sys.argv[1] if len(sys.argv) > 1 else "/work/shared/data/cities/major_cities.csv"
    out_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "resources", "majorcities.txt")
    lines = city_lines(csv_path)
    text = "".join(f"//{line}\n" for line in COMMENT) + "\n" + "".join(line + "\n" for line in lines)
    # UTF-8 with a byte-order mark and line feeds, as the program writes its own map lists.
    with open(out_path, "w", encoding="utf-8-sig", newline="\n") as f:
        f.write(text)
    print(f"{out_path}: {len(lines)} cities")


if __name__ == "__main__":
    main()
