# name value1 value2 value3 value4 value5 value6 value7
MenuBar   0 0 800 40 0 0 0
Screen    0 40 800 560 0 0 0
StatusBar 0 560 800 40 0 0 0
