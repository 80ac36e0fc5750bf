2D=0
5F=1
27=0
40=1
; a comment
41 = 0
