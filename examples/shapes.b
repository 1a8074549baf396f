* Structures and a two-dimensional array.
* A rectangle type with a name and two sides; the areas of three
* rectangles, then a multiplication table held in a 2-D array.
 type rect = w:long; h:long; label:string[8]
 dim r:rect
 dim big:rect
 dim grid(4,3):long
 dim row:long
 dim col:long
 dim area:long
 r.w=3
 r.h=4
 r.label="small"
 big=r
 big.w=big.w*10
 big.label="wide"
 area=r.w*r.h
 print r.label; ": "; r.w; " x "; r.h; " = "; area
 print big.label; ": "; big.w; " x "; big.h; " = "; big.w*big.h
* The first subscript varies fastest; both start at 1.
 for row = 1 to 4
   for col = 1 to 3
     grid(row,col)=row*col
   next col
 next row
 print "  x", "1", "2", "3"
 for row = 1 to 4
   print row;
   for col = 1 to 3
     print tab(col*16); grid(row,col);
   next col
   print
 next row
