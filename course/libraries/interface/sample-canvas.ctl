# The control layout of the sample screen (CSampleCanvas): name value1 ... value7
Title     40 30 400 40 0 0 0
NextButton 900 640 100 40 0 0 0
