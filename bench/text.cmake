# Cell text: realise a font, draw an 8-character text into a 60 x 21 cell, against the floor
# of filling that cell.
tabrix_bench(text_bench SOURCES text_bench.cpp LIBS tabrix_text)
